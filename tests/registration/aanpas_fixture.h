#pragma once
// A program folder in a temporary directory with a fresh copy of the installation database, an
// empty register and known target figures; for the adjustment tests.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "Database.h"

struct AanpasMap {
    QTemporaryDir dir;
    QString pad() const { return dir.path(); }
    QString databasePad() const { return QDir(pad()).filePath(QStringLiteral("ADSData/Meststoffen.sqlite")); }
    bool maak() {
        if (!dir.isValid() || !QDir(pad()).mkpath(QStringLiteral("ADSData")))
            return false;
        if (!QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), databasePad()))
            return false;
        return QFile::setPermissions(databasePad(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

// Targets Ca 4, K 6, Mg 1,5, H2PO4 1, SO4 1,5, Cl 0,5: target EC 1,7, target NO3 12,5.
inline bool ZetStreef(Database& db) {
    return db.voerUit(QStringLiteral("DELETE FROM Streef"), QVariantList{}) &&
           db.voerUit(QStringLiteral(
                          "INSERT INTO Streef (NO3, H2PO4, SO4, NH4, K, CA, MG, CL, SI, FE, MN, ZN, B, "
                          "CU, MO) VALUES (12.5, 1, 1.5, 0.2, 6, 4, 1.5, 0.5, 0.4, 25, 7, 6, 40, 0.7, 0.5)"),
                      QVariantList{});
}

// A register row: NO3 22,5 H2PO4 0,9 SO4 7 NH4 0,1 K 6,5 Ca 10,5 Mg 4,8 Cl 1,1 HCO3 0,5 Na (na) Fe 20
// Mn 4 Zn 6 B 50 Cu 0,9 Mo 0,6 Si 0,4 pH 6,2, measured EC ec.
inline bool VoegAnalyseToe(Database& db, const QString& gewas, const QString& datum, double ec,
                           double na = 2.0, double cl = 1.1) {
    return db.voerUit(
        QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, H2PO4_ANL, SO4_ANL, NH4_ANL, "
                       "K_ANL, CA_ANL, MG_ANL, CL_ANL, HCO3_ANL, NA_ANL, FE_ANL, MN_ANL, ZN_ANL, "
                       "B_ANL, CU_ANL, MO_ANL, SI_ANL, PH, GEMETEN_EC) VALUES (?, ?, 22.5, 0.9, 7, "
                       "0.1, 6.5, 10.5, 4.8, ?, 0.5, ?, 20, 4, 6, 50, 0.9, 0.6, 0.4, 6.2, ?)"),
        QVariantList{datum, gewas, cl, na, ec});
}
