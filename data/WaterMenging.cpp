/*
 * Works out the shares of the waters in the mix and the EC that mix has before fertilising.
 * BerekenEC goes one of two ways: from the shares to the EC, or from a wanted EC to the shares of
 * two waters, solved by TWater. Rain counts with EC 0 and takes what the other three leave. The
 * ECs of source and drain water come from the record, so they must have been transferred before
 * BerekenEC runs.
 */
#include "WaterMenging.h"

#include <QString>
#include <algorithm>

#include "Meldingen.h"
#include "SchermVelden.h"

#include "SchermWaarden.h"
#include "TWater.h"
#include "TfBereken.h"

// A trace of 0.01 or less does not count as a water; otherwise it would raise aantal() to 3 and
// BerekenEC would skip the two-water blend.
WaterKeuze WaterKeuzeVan(const SchermWaarden& f5) {
    WaterKeuze k;
    k.bron = f5.getal(QLatin1String(veldnaam::BRONWATER)) > 0.01;
    k.opp = f5.getal(QLatin1String(veldnaam::OPPVLWATER)) > 0.01;
    k.drain = f5.getal(QLatin1String(veldnaam::MAXDRAIN)) > 0.01;
    k.regen = f5.getal(QLatin1String(veldnaam::REGENWATER)) > 0.01;
    return k;
}

namespace {

// The remainder to 100: source 60, surface 0 and drain 25 leave 15 for rain.
double Regen(const SchermWaarden& f5) {
    return 100 - f5.getal(QLatin1String(veldnaam::BRONWATER)) -
           f5.getal(QLatin1String(veldnaam::OPPVLWATER)) - f5.getal(QLatin1String(veldnaam::MAXDRAIN));
}

} // namespace

bool BerekenEC(SchermWaarden& f5, TfBereken& rec, Meldingen& meldingen, bool lVoorregeling,
               const WaterKeuze& keuze, const std::function<void()>& regelS5, BlendGeheugen* geheugen) {
    const auto getal = [&f5](const char* n) { return f5.getal(QLatin1String(n)); };
    if (!lVoorregeling) {
        if (regelS5)
            regelS5();
        f5.zetGetal(QLatin1String(veldnaam::REGENWATER), Regen(f5));
        // Shares are percentages, hence the 100: 60 of source at EC 0.5 and 25 of drain at EC 3
        // give 0.30 + 0.75 = 1.05.
        f5.zetGetal(QLatin1String(veldnaam::VOORREGELING),
                    getal(veldnaam::BRONWATER) * rec.EC_S3A / 100 +
                        getal(veldnaam::OPPVLWATER) * getal(veldnaam::ECWATER) / 100 +
                        getal(veldnaam::MAXDRAIN) * rec.DRAIN_S4 / 100);
        return true;
    }

    rec.ECWATER = getal(veldnaam::ECWATER);
    bool ok = true;
    // With any other number of waters the shares stay as entered and the result is true.
    if (keuze.aantal() == 2) {
        const bool b = keuze.bron, o = keuze.opp, d = keuze.drain;
        double ec1 = 0, ec2 = 0;
        const char *veld1 = nullptr, *veld2 = nullptr;
        // Exactly two flags are set, so each branch may lean on the ones before it: bron alone
        // here means source with rain, and the last else can only be drain with rain.
        if (b && o) {
            ec1 = rec.EC_S3A, ec2 = getal(veldnaam::ECWATER), veld1 = veldnaam::BRONWATER,
            veld2 = veldnaam::OPPVLWATER;
        } else if (b && d) {
            ec1 = rec.EC_S3A, ec2 = rec.DRAIN_S4, veld1 = veldnaam::BRONWATER, veld2 = veldnaam::MAXDRAIN;
        } else if (b) {
            ec1 = rec.EC_S3A, ec2 = 0, veld1 = veldnaam::BRONWATER, veld2 = veldnaam::REGENWATER;
        } else if (o && d) {
            ec1 = getal(veldnaam::ECWATER), ec2 = rec.DRAIN_S4, veld1 = veldnaam::OPPVLWATER,
            veld2 = veldnaam::MAXDRAIN;
        } else if (o) {
            ec1 = getal(veldnaam::ECWATER), ec2 = 0, veld1 = veldnaam::OPPVLWATER,
            veld2 = veldnaam::REGENWATER;
        } else {
            ec1 = rec.DRAIN_S4, ec2 = 0, veld1 = veldnaam::MAXDRAIN, veld2 = veldnaam::REGENWATER;
        }
        TWater w;
        w.setECWater1(ec1);
        w.setECWater2(ec2);
        w.setECVoorregeling(getal(veldnaam::VOORREGELING));
        // Compared exactly, so a change in any of the three ECs counts as a new attempt and may be
        // reported again.
        const std::array<double, 3> poging{ec1, ec2, getal(veldnaam::VOORREGELING)};
        StilleMeldingen stil;
        const bool gemeld = geheugen && std::find(geheugen->gemeld.begin(), geheugen->gemeld.end(), poging) !=
                                            geheugen->gemeld.end();
        // Noted before it is said: leaving the field again while the message is shown (a message
        // box takes the focus) runs the blend once more, which must not say it a second time.
        if (geheugen && !gemeld)
            geheugen->gemeld.push_back(poging);
        ok = w.BerekenWater(gemeld ? static_cast<Meldingen&>(stil) : meldingen);
        if (ok) {
            f5.zetGetal(QLatin1String(veld1), w.PercWater1());
            f5.zetGetal(QLatin1String(veld2), w.PercWater2());
            if (geheugen) {
                // An accepted blend starts afresh: a combination refused earlier is reported again
                // if it returns.
                geheugen->gemeld.clear();
                geheugen->goed = getal(veldnaam::VOORREGELING);
            }
        } else if (geheugen) {
            // The refused value goes and the last one that worked comes back with its shares; that
            // one may not fit these waters either, which has then been said as well.
            geheugen->gemeld.push_back({ec1, ec2, geheugen->goed});
            f5.zetGetal(QLatin1String(veldnaam::VOORREGELING), geheugen->goed);
        }
    }
    if (regelS5)
        regelS5();
    // Overwrites a rain share set by the blend, so the four boxes add up to 100.
    f5.zetGetal(QLatin1String(veldnaam::REGENWATER), Regen(f5));
    return ok;
}

double VoorregelingVanRecord(const TfBereken& rec) {
    return rec.BRONWATER * rec.EC_S3A / 100 + rec.OPPVLWATER * rec.ECWATER / 100 +
           rec.MAXDRAIN * rec.DRAIN_S4 / 100;
}
