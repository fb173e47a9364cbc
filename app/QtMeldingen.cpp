/*
 * Shows a Melding as a modal QMessageBox and translates the button pressed back into a
 * MeldAntwoord. The three helpers map the program's own enums to those of Qt; toon uses them to
 * build the box, then sets captions, default and escape button before exec blocks until the user
 * answers.
 */
#include "QtMeldingen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// The switch has no default label, so a compiler can warn when an icon is added but not mapped.
// The return after it covers values outside the enum.
QMessageBox::Icon NaarIcoon(MeldIcoon i) {
    switch (i) {
    case MeldIcoon::Geen: return QMessageBox::NoIcon;
    case MeldIcoon::Informatie: return QMessageBox::Information;
    case MeldIcoon::Waarschuwing: return QMessageBox::Warning;
    case MeldIcoon::Fout: return QMessageBox::Critical;
    case MeldIcoon::Vraag: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons NaarKnoppen(MeldKnoppen k) {
    switch (k) {
    case MeldKnoppen::Ok: return QMessageBox::Ok;
    case MeldKnoppen::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MeldKnoppen::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MeldKnoppen::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton NaarKnop(MeldAntwoord a) {
    switch (a) {
    case MeldAntwoord::Ok: return QMessageBox::Ok;
    case MeldAntwoord::Cancel: return QMessageBox::Cancel;
    case MeldAntwoord::Yes: return QMessageBox::Yes;
    case MeldAntwoord::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

MeldAntwoord QtMeldingen::toon(const Melding& m) {
    // The order of the two replacements below also suits CR LF text: in CR LF CR LF the inner LF
    // CR becomes LF first, then the leading CR LF does, which leaves two line breaks.
    QString tekst = QString::fromStdString(m.tekst);
    // The stored texts break lines as LF CR; a label would show the CR as a stray glyph.
    tekst.replace(QLatin1String("\n\r"), QLatin1String("\n")).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString titel = QString::fromStdString(m.titel);
    if (titel.isEmpty())
        titel = QGuiApplication::applicationDisplayName();

    // Without an active window the parent is null and the box stands on its own.
    QMessageBox box(NaarIcoon(m.icoon), titel, tekst, NaarKnoppen(m.knoppen), QApplication::activeWindow());
    // Otherwise Qt guesses the format, and a message containing something like <b> could be shown
    // as markup.
    box.setTextFormat(Qt::PlainText);
    // Dutch captions whatever translations the system has.
    const std::pair<QMessageBox::StandardButton, const char*> teksten[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annuleren"}, {QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nee"}};
    // button() gives null for a button this box lacks, so one table serves every combination.
    for (const auto& [knop, opschrift] : teksten)
        if (QAbstractButton* b = box.button(knop))
            b->setText(QString::fromUtf8(opschrift));
    // A default that is not among the buttons is ignored and the choice is left to Qt.
    const QMessageBox::StandardButton standaard = NaarKnop(m.standaard);
    if (box.button(standaard))
        box.setDefaultButton(standaard);
    // Closing the box with Escape or its close box counts as the safe answer.
    if (box.button(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (box.button(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    else
        box.setEscapeButton(QMessageBox::Ok);

    // A result other than these four buttons counts as the message's default answer.
    switch (box.exec()) {
    case QMessageBox::Cancel: return MeldAntwoord::Cancel;
    case QMessageBox::Yes: return MeldAntwoord::Yes;
    case QMessageBox::No: return MeldAntwoord::No;
    case QMessageBox::Ok: return MeldAntwoord::Ok;
    default: return m.standaard;
    }
}
