#include "Programma.h"

#include "Meldingen.h"
#include "Opstarten.h"
#include "TfMAIN.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int StartProgramma(const QString& programmaMap, Meldingen& meldingen) {
    if (!InitialiseerDatamap(programmaMap)) {
        meldingen.toon(
            {cDatamapFout, "Informatie", MeldIcoon::Informatie, MeldKnoppen::Ok, MeldAntwoord::Ok});
        return 1;
    }
    // No application display name: the toolkit would append it to every caption (the main
    // window's would name the firm twice, message-box captions would be cut off).

    TfMAIN fMAIN(programmaMap, meldingen);
    if (!fMAIN.FormCreate())
        return 1;

    if (qEnvironmentVariable("MESTSTOF_METEN") == QLatin1String("1")) {
        QObject::connect(&fMAIN, &TfMAIN::Gereed, &fMAIN, [&fMAIN] {
            std::fputs("hoofdvenster getoond\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, &fMAIN, &QWidget::close);
        });
    }

    fMAIN.showMaximized();
    // The main window may already have decided to end (crop chooser given up, disclaimer refused).
    if (!fMAIN.isVisible())
        return 0;
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}
