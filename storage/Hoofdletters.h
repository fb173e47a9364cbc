#pragma once
// Upper case exactly as SQLite's upper() makes it: only a-z become A-Z. Names (crops above all)
// are compared in SQL with upper(column) = ?, so the program upper-cases them this one way too;
// Qt's full Unicode upper-casing turns "ß" into "SS" and "é" into "É", which upper() never finds.
#include <QString>

inline QString Hoofdletters(QString s) {
    for (QChar& c : s)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return s;
}
