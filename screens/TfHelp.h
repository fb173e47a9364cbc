#pragma once
// A small read-only help text with a close button.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfHelp : public QDialog {
    Q_OBJECT
public:
    TfHelp(const QString& caption, const QStringList& regels, QWidget* parent = nullptr);
    QPlainTextEdit* mHelp = nullptr;
    QPushButton* btnSluiten = nullptr;
};
