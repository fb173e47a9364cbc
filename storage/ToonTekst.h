#pragma once
// The one way a name from outside (a crop name asked or stored, a database name, an option) is
// echoed in a message: at most iMax characters, quotes, backslashes and control characters (NUL
// included) written as escapes, so no echo can move the cursor, recolour a terminal or run on for
// pages.
#include <QString>
#include <QStringList>

inline QString ToonNaam(const QString& s, int iMax = 60) {
    QString res;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            res += QStringLiteral("\\") + c;
        else if (u == u'\n')
            res += QStringLiteral("\\n");
        else if (u == u'\t')
            res += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f || !c.isPrint())
            res += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            res += c;
        if (res.size() > iMax) // a huge name is never copied whole
            break;
    }
    if (res.size() > iMax)
        res = res.left(iMax - 1) + u'…';
    return res;
}

// A list of names as a message shows it: the first iHoogstens, each through ToonNaam, and how many
// there are in all when that is more.
inline QString ToonNamen(const QStringList& namen, int iHoogstens = 20) {
    QStringList getoond;
    for (qsizetype i = 0; i < namen.size() && i < iHoogstens; ++i)
        getoond << ToonNaam(namen[i]);
    QString res = getoond.join(QStringLiteral(", "));
    if (namen.size() > iHoogstens)
        res += QStringLiteral(" … (%1 in totaal)").arg(namen.size());
    return res;
}
