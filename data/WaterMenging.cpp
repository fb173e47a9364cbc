#include "WaterMenging.h"

#include <QString>
#include <algorithm>

#include "Meldingen.h"

#include "SchermWaarden.h"
#include "TWater.h"
#include "TfBereken.h"

WaterKeuze WaterKeuzeVan(const SchermWaarden& f5) {
    WaterKeuze k;
    k.bron = f5.getal(QStringLiteral("BRONWATER")) > 0.01;
    k.opp = f5.getal(QStringLiteral("OPPVLWATER")) > 0.01;
    k.drain = f5.getal(QStringLiteral("MAXDRAIN")) > 0.01;
    k.regen = f5.getal(QStringLiteral("REGENWATER")) > 0.01;
    return k;
}

namespace {

double Regen(const SchermWaarden& f5) {
    return 100 - f5.getal(QStringLiteral("BRONWATER")) - f5.getal(QStringLiteral("OPPVLWATER")) -
           f5.getal(QStringLiteral("MAXDRAIN"));
}

} // namespace

bool BerekenEC(SchermWaarden& f5, TfBereken& rec, Meldingen& meldingen, bool lVoorregeling,
               const WaterKeuze& keuze, const std::function<void()>& regelS5, BlendGeheugen* geheugen) {
    const auto getal = [&f5](const char* n) { return f5.getal(QLatin1String(n)); };
    if (!lVoorregeling) {
        if (regelS5)
            regelS5();
        f5.zetGetal(QStringLiteral("REGENWATER"), Regen(f5));
        f5.zetGetal(QStringLiteral("VOORREGELING"), getal("BRONWATER") * rec.EC_S3A / 100 +
                                                        getal("OPPVLWATER") * getal("ECWATER") / 100 +
                                                        getal("MAXDRAIN") * rec.DRAIN_S4 / 100);
        return true;
    }

    rec.ECWATER = getal("ECWATER");
    bool ok = true;
    if (keuze.aantal() == 2) {
        const bool b = keuze.bron, o = keuze.opp, d = keuze.drain;
        double ec1 = 0, ec2 = 0;
        const char *veld1 = nullptr, *veld2 = nullptr;
        if (b && o) {
            ec1 = rec.EC_S3A, ec2 = getal("ECWATER"), veld1 = "BRONWATER", veld2 = "OPPVLWATER";
        } else if (b && d) {
            ec1 = rec.EC_S3A, ec2 = rec.DRAIN_S4, veld1 = "BRONWATER", veld2 = "MAXDRAIN";
        } else if (b) {
            ec1 = rec.EC_S3A, ec2 = 0, veld1 = "BRONWATER", veld2 = "REGENWATER";
        } else if (o && d) {
            ec1 = getal("ECWATER"), ec2 = rec.DRAIN_S4, veld1 = "OPPVLWATER", veld2 = "MAXDRAIN";
        } else if (o) {
            ec1 = getal("ECWATER"), ec2 = 0, veld1 = "OPPVLWATER", veld2 = "REGENWATER";
        } else {
            ec1 = rec.DRAIN_S4, ec2 = 0, veld1 = "MAXDRAIN", veld2 = "REGENWATER";
        }
        TWater w;
        w.setECWater1(ec1);
        w.setECWater2(ec2);
        w.setECVoorregeling(getal("VOORREGELING"));
        const std::array<double, 3> poging{ec1, ec2, getal("VOORREGELING")};
        StilleMeldingen stil;
        const bool gemeld = geheugen && std::find(geheugen->gemeld.begin(), geheugen->gemeld.end(), poging) !=
                                            geheugen->gemeld.end();
        ok = w.BerekenWater(gemeld ? static_cast<Meldingen&>(stil) : meldingen);
        if (ok) {
            f5.zetGetal(QLatin1String(veld1), w.PercWater1());
            f5.zetGetal(QLatin1String(veld2), w.PercWater2());
            if (geheugen) {
                geheugen->gemeld.clear();
                geheugen->goed = getal("VOORREGELING");
            }
        } else if (geheugen) {
            // The refused value goes and the last one that worked comes back with its shares; that
            // one may not fit these waters either, which has then been said as well.
            geheugen->gemeld.push_back(poging);
            geheugen->gemeld.push_back({ec1, ec2, geheugen->goed});
            f5.zetGetal(QStringLiteral("VOORREGELING"), geheugen->goed);
        }
    }
    if (regelS5)
        regelS5();
    f5.zetGetal(QStringLiteral("REGENWATER"), Regen(f5));
    return ok;
}

double VoorregelingVanRecord(const TfBereken& rec) {
    return rec.BRONWATER * rec.EC_S3A / 100 + rec.OPPVLWATER * rec.ECWATER / 100 +
           rec.MAXDRAIN * rec.DRAIN_S4 / 100;
}
