/*
 * Builds and runs the program's modal message box. MostraMessaggio packs its arguments into a
 * RichiestaMessaggio and hands it to mostraReale, the same shape a test's responder receives.
 * mostraReale takes icon and title from aspetto, shows the text after testoVisibile has turned its
 * line breaks into plain LF, and lays out the buttons asked for. It then folds the button pressed
 * into one of the four RisultatoMessaggio values.
 */
#include "app/messaggi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct Aspetto {
    QMessageBox::Icon icona;
    const char *titolo;
};

// Semplice leaves the switch and falls through to the shared return, which gives no icon and an
// empty title.
Aspetto aspetto(TipoMessaggio tipo)
{
    switch (tipo) {
    case TipoMessaggio::Avviso: return {QMessageBox::Warning, "Warning"};
    case TipoMessaggio::Errore: return {QMessageBox::Critical, "Error"};
    case TipoMessaggio::Informazione: return {QMessageBox::Information, "Information"};
    case TipoMessaggio::Conferma: return {QMessageBox::Question, "Confirm"};
    case TipoMessaggio::Semplice: break;
    }
    return {QMessageBox::NoIcon, ""};
}

int mostraReale(const RichiestaMessaggio &r)
{
    const Aspetto a = aspetto(r.tipo);
    // The window active at call time becomes the parent. Plain text keeps any < or & in the stored
    // messages from being read as markup.
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MostraMessaggio"));
    box.setIcon(a.icona);
    box.setWindowTitle(QString::fromLatin1(a.titolo));
    box.setText(testoVisibile(r.testo));
    box.setTextFormat(Qt::PlainText);
    switch (r.pulsanti) {
    case PulsantiMessaggio::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case PulsantiMessaggio::OkAnnulla:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case PulsantiMessaggio::SiNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case PulsantiMessaggio::SiNoAnnulla:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    box.exec();
    // Ok, Yes and No map one to one. Any other outcome, Cancel included, gives mrAnnulla.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Yes: return mrSi;
    case QMessageBox::No: return mrNo;
    default: return mrAnnulla;
    }
}

} // namespace

// The order matters. "a\n\r\n\rb" first loses its CR LF pair ("a\n\n\rb"), then its LF CR pair
// ("a\n\nb"). Any CR still alone becomes LF.
QString testoVisibile(const QString &testo)
{
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

int MostraMessaggio(const QString &testo, TipoMessaggio tipo, PulsantiMessaggio pulsanti)
{
    return mostraReale(RichiestaMessaggio{testo, tipo, pulsanti});
}
