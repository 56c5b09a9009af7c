/*
 * Lets the user choose a scanner and its settings, then acquires either one page or, once
 * impostaPacco has given a save function, a bundle of sheets from the feeder, saving each sheet as
 * it arrives. Each step goes through m_acquisizione and comes back in a slot. FormShow asks for
 * the devices, scannerTrovati fills the scanner list and calls cboScannerChange, which asks for
 * that device's capabilities, and capacitaLette fills the other lists and enables the commands.
 * btnAcquisisciClick stores the choice and starts the scan, and avanzamento, pagina and terminata
 * then report progress, pages and the end. m_inCorso marks a scan at work; reject and terminata
 * clear it, and whichever comes second does nothing more.
 */
#include "scanner/frmacquisisci.h"

#include "app/contesto.h"
#include "app/accessibilita.h"
#include "app/elementi.h"
#include "app/messaggi.h"
#include "app/vistaimmagine.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr QSize kClient(650, 396);
const QColor kTesto(0x12, 0x36, 0x5A);

QLabel *didascalia(QWidget *genitore, const QString &nome, const QString &testo, const QRect &posto)
{
    return Elementi::didascalia(genitore, nome, testo, posto, Elementi::carattere(QStringLiteral("Verdana"), 9, true),
                                kTesto);
}

// A list with its caption, which is tied to it for assistive technology
// and names it.
QComboBox *elenco(QWidget *genitore, const QString &nome, const QString &didascaliaTesto, const QRect &posto)
{
    // The caption's name comes from the list's: "cboScanner" gives "lblScanner". It sits 20 pixels
    // above the list and is 18 tall.
    QLabel *l = didascalia(genitore, QStringLiteral("lbl") + nome.mid(3), didascaliaTesto,
                           QRect(posto.x(), posto.y() - 20, posto.width(), 18));
    auto *c = new QComboBox(genitore);
    c->setObjectName(nome);
    c->setGeometry(posto);
    c->setFont(Elementi::carattere(QStringLiteral("Verdana"), 10));
    Accessibilita::collegaDidascalia(l, c);
    return c;
}

// 300 becomes "300 dpi".
QString testoRisoluzione(int dpi) { return QStringLiteral("%1 dpi").arg(dpi); }

// Selects the entry holding `dato`, or leaves the current one.
void seleziona(QComboBox *c, const QVariant &dato)
{
    const int i = c->findData(dato);
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

AspettoFinestra TfrmAcquisisci::aspetto()
{
    AspettoFinestra a{"frmAcquisisci", QStringLiteral(" Acquisisci dallo scanner"), kClient, Bordo::FissaProprietario,
                      true};
    a.sfondoAlto = QColor(0x6A, 0x9B, 0xC4);
    return a;
}

TfrmAcquisisci::TfrmAcquisisci(const Contesto &contesto, QWidget *proprietario)
    : FinestraDialogo(aspetto(), proprietario)
    , m_contesto(contesto)
    , m_ricordata(leggiSceltaScanner(contesto.cartella()))
{
    QWidget *impostazioni = Elementi::riquadroSfumato(this, QStringLiteral("shpImpostazioni"), QRect(10, 10, 370, 330),
                                                      Qt::white, QColor(0xA8, 0xCA, 0xE5), QColor(0x87, 0xCE, 0xEB), 6);
    cboScanner = elenco(impostazioni, QStringLiteral("cboScanner"), QStringLiteral("Scanner:"),
                        QRect(12, 32, 346, 30));
    cboRisoluzione = elenco(impostazioni, QStringLiteral("cboRisoluzione"), QStringLiteral("Risoluzione:"),
                            QRect(12, 94, 150, 30));
    cboModo = elenco(impostazioni, QStringLiteral("cboModo"), QStringLiteral("Modo:"), QRect(174, 94, 184, 30));
    cboOrigine = elenco(impostazioni, QStringLiteral("cboOrigine"), QStringLiteral("Origine dei fogli:"),
                        QRect(12, 156, 346, 30));

    lblStato = didascalia(impostazioni, QStringLiteral("lblStato"), QString(), QRect(12, 198, 346, 84));
    lblStato->setFont(Elementi::carattere(QStringLiteral("Verdana"), 9));
    lblStato->setWordWrap(true);
    lblStato->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prbAvanzamento = new QProgressBar(impostazioni);
    prbAvanzamento->setObjectName(QStringLiteral("prbAvanzamento"));
    prbAvanzamento->setGeometry(12, 290, 346, 24);
    prbAvanzamento->setRange(0, 100);
    prbAvanzamento->setValue(0);
    prbAvanzamento->setAccessibleName(QStringLiteral("Avanzamento dell'acquisizione"));

    QWidget *riquadroFoto = Elementi::riquadroSfumato(this, QStringLiteral("shpFoto"), QRect(390, 10, 250, 330),
                                                      Qt::white, QColor(0xA8, 0xCA, 0xE5), QColor(0x87, 0xCE, 0xEB), 6);
    imgFoto = new VistaImmagine(riquadroFoto);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(10, 10, 230, 310);
    imgFoto->setAccessibleName(QStringLiteral("Ultima pagina acquisita"));

    btnAnnulla = Elementi::pulsante(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                    QRect(kClient.width() - 10 - 110, 352, 110, 32));
    btnAcquisisci = Elementi::pulsante(this, QStringLiteral("btnAcquisisci"), QStringLiteral("Acquisisci"),
                                       QRect(btnAnnulla->x() - 10 - 150, 352, 150, 32));
    // Neither button becomes the default when it takes focus, so Enter in a list neither starts a
    // scan nor closes the window.
    btnAcquisisci->setAutoDefault(false);
    btnAnnulla->setAutoDefault(false);
    // Acquisisci is enabled only once a device's capabilities have been read.
    btnAcquisisci->setEnabled(false);
    impostaUscita({btnAnnulla});

    setTabOrder(cboScanner, cboRisoluzione);
    setTabOrder(cboRisoluzione, cboModo);
    setTabOrder(cboModo, cboOrigine);
    setTabOrder(cboOrigine, btnAcquisisci);
    setTabOrder(btnAcquisisci, btnAnnulla);

    connect(cboScanner, &QComboBox::currentIndexChanged, this, &TfrmAcquisisci::cboScannerChange);
    connect(btnAcquisisci, &QPushButton::clicked, this, &TfrmAcquisisci::btnAcquisisciClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAcquisisci::btnAnnullaClick);
    connect(&m_acquisizione, &Acquisizione::scannerTrovati, this, &TfrmAcquisisci::scannerTrovati);
    connect(&m_acquisizione, &Acquisizione::capacitaLette, this, &TfrmAcquisisci::capacitaLette);
    connect(&m_acquisizione, &Acquisizione::avanzamento, this, &TfrmAcquisisci::avanzamento);
    connect(&m_acquisizione, &Acquisizione::paginaAcquisita, this, &TfrmAcquisisci::pagina);
    connect(&m_acquisizione, &Acquisizione::terminata, this, &TfrmAcquisisci::terminata);
}

TfrmAcquisisci::~TfrmAcquisisci()
{
    // An acquisition still at work is stopped before the window's members are destroyed.
    m_acquisizione.annulla();
}

void TfrmAcquisisci::impostaPacco(SalvaPagina salva)
{
    // A save function puts the window in bundle mode, which changes the default origin, the
    // messages, the progress bar and the handling of the end.
    m_salva = std::move(salva);
    setWindowTitle(QStringLiteral(" Acquisisci più pagine dallo scanner"));
}

// The devices are looked for each time the window opens, on the worker: a
// network scanner may take seconds to answer, and the window stays usable.
void TfrmAcquisisci::FormShow()
{
    // m_cercato starts the search only once for this window object, however often FormShow runs.
    if (m_cercato)
        return;
    m_cercato = true;
    lblStato->setText(QStringLiteral("Ricerca degli scanner in corso..."));
    abilita(false);
    m_acquisizione.cercaScanner();
}

void TfrmAcquisisci::scannerTrovati(const QList<DispositivoScanner> &dispositivi, EsitoScanner esito)
{
    // On failure the scanner list stays empty and the commands stay disabled.
    if (esito != EsitoScanner::Ok) {
        lblStato->setText(messaggioScanner(esito));
        return;
    }
    // Adding the first item would fire currentIndexChanged; with the signal blocked, capabilities
    // are read once, for the remembered device or for the first one when that device is absent.
    const QSignalBlocker blocco(cboScanner);
    for (const DispositivoScanner &d : dispositivi)
        cboScanner->addItem(d.descrizione(), d.nome);
    seleziona(cboScanner, m_ricordata.dispositivo);
    cboScannerChange();
}

void TfrmAcquisisci::cboScannerChange()
{
    // The commands stay off until the capabilities of the newly chosen device arrive.
    abilita(false);
    lblStato->setText(QStringLiteral("Lettura delle impostazioni dello scanner..."));
    m_acquisizione.leggiCapacita(cboScanner->currentData().toByteArray());
}

// The lists offer only what this device can do; the last choice, or the
// usual one, is selected where the device has it.
void TfrmAcquisisci::capacitaLette(const QByteArray &nome, const CapacitaScanner &capacita, EsitoScanner esito)
{
    if (nome != cboScanner->currentData().toByteArray())
        return;  // the user has picked another one meanwhile
    if (esito != EsitoScanner::Ok) {
        lblStato->setText(messaggioScanner(esito));
        // Only the scanner list comes back, so another device can be chosen; Acquisisci stays
        // disabled.
        cboScanner->setEnabled(true);
        return;
    }
    const ImpostazioniScanner &ricordate = m_ricordata.impostazioni;
    cboRisoluzione->clear();
    for (int dpi : capacita.risoluzioni)
        cboRisoluzione->addItem(testoRisoluzione(dpi), dpi);
    if (!capacita.risoluzioni.isEmpty()) {
        // The resolution closest to the remembered one is chosen: with 150, 300 and 600 offered,
        // 200 picks 150; on a tie, such as 225, the first one listed wins.
        const int vicina = *std::min_element(capacita.risoluzioni.begin(), capacita.risoluzioni.end(), [&](int a, int b) {
            return std::abs(a - ricordate.dpi) < std::abs(b - ricordate.dpi);
        });
        seleziona(cboRisoluzione, vicina);
    }
    cboModo->clear();
    for (ModoScanner m : capacita.modi)
        cboModo->addItem(nomeModo(m), int(m));
    // A remembered mode the device lacks leaves the first mode selected.
    seleziona(cboModo, int(ricordate.modo));
    cboOrigine->clear();
    for (OrigineScanner o : capacita.origini)
        cboOrigine->addItem(nomeOrigine(o), int(o));
    // A bundle wants the feeder whatever was used last.
    seleziona(cboOrigine, int(m_salva ? OrigineScanner::Alimentatore : ricordate.origine));
    lblStato->setText(m_salva ? QStringLiteral("Inserire i fogli nell'alimentatore e premere Acquisisci: "
                                               "ogni pagina diventa una nuova scheda dell'archivio.")
                              : QStringLiteral("Appoggiare la pagina sullo scanner e premere Acquisisci."));
    // abilita also keeps the resolution list off when the device offers no resolution.
    abilita(true);
}

ImpostazioniScanner TfrmAcquisisci::impostazioniScelte() const
{
    ImpostazioniScanner i;
    i.dpi = cboRisoluzione->currentData().toInt();
    i.modo = ModoScanner(cboModo->currentData().toInt());
    i.origine = OrigineScanner(cboOrigine->currentData().toInt());
    i.altre = m_opzioniDriver;
    return i;
}

void TfrmAcquisisci::btnAcquisisciClick()
{
    // A second click while a scan is at work, or a click with no device listed, does nothing.
    if (m_inCorso || cboScanner->currentIndex() < 0)
        return;
    m_ricordata.dispositivo = cboScanner->currentData().toByteArray();
    m_ricordata.impostazioni = impostazioniScelte();
    // Driver options are not written to the remembered choice, but the second impostazioniScelte
    // call passes them to this scan.
    m_ricordata.impostazioni.altre.clear();
    scriviSceltaScanner(m_contesto.cartella(), m_ricordata);

    m_inCorso = true;
    m_avviata = true;
    // The counts and the save error start again for each run.
    m_salvate = 0;
    m_primaPosizione = 0;
    m_erroreSalvataggio.clear();
    abilita(false);
    prbAvanzamento->setValue(0);
    lblStato->setText(QStringLiteral("Pagina 1: acquisizione in corso..."));
    // The last argument tells the worker whether this is a bundle.
    m_acquisizione.acquisisci(m_ricordata.dispositivo, impostazioniScelte(), bool(m_salva));
}

void TfrmAcquisisci::btnAnnullaClick()
{
    reject();
}

// Escape, the close box and "Annulla" all leave at once: a page coming in
// is cancelled, and the worker is waited for only as long as the driver
// takes to stop.
void TfrmAcquisisci::reject()
{
    // Cancelling during a scan records a summary with the pages saved so far. Clearing m_inCorso
    // first makes the worker's later terminata return at once.
    if (m_inCorso) {
        m_acquisizione.annulla();
        m_inCorso = false;
        m_riepilogo = {EsitoScanner::Annullata, m_salvate, m_primaPosizione, m_erroreSalvataggio};
    }
    FinestraDialogo::reject();
}

void TfrmAcquisisci::avanzamento(int foglio, int percento, const QImage &anteprima)
{
    if (m_salva) {
        // A feeder never says how many sheets it holds: the bar shows the
        // whole bundle at work rather than filling up once per sheet.
        prbAvanzamento->setRange(0, 0);
    } else if (percento >= 0) {
        // The bar is set back to a definite range in case an earlier sheet made it busy.
        prbAvanzamento->setRange(0, 100);
        prbAvanzamento->setValue(percento);
    } else {
        prbAvanzamento->setRange(0, 0);  // the device does not say how long the page is
    }
    lblStato->setText(m_salva ? QStringLiteral("Foglio %1: acquisizione in corso...").arg(foglio)
                              : QStringLiteral("Pagina %1: acquisizione in corso...").arg(foglio));
    // Progress may come without a picture; the last one shown then stays.
    if (!anteprima.isNull())
        imgFoto->impostaImmagine(anteprima);
}

void TfrmAcquisisci::pagina(const QImage &immagine, int foglio)
{
    // The window shows the page scaled down to the preview size, keeping its proportions;
    // listeners get the full image.
    imgFoto->impostaImmagine(
        VistaImmagine::ridotta(immagine, immagine.size().scaled(Acquisizione::kAnteprima, Qt::KeepAspectRatio)));
    emit paginaAcquisita(immagine, foglio);
    // A single page is kept here, and terminata decides whether the window closes.
    if (!m_salva) {
        m_immagine = immagine;
        return;
    }
    lblStato->setText(QStringLiteral("Foglio %1: salvataggio in archivio...").arg(foglio));
    // The save runs in this slot, and its result holds either the new card's position or an error.
    const PaginaSalvata salvata = m_salva(immagine, foglio);
    if (salvata.errore.isEmpty()) {
        // The first successful save gives the bundle's first position: sheets saved as 41, 42 and
        // 43 leave m_primaPosizione 41 and m_salvate 3.
        if (m_salvate++ == 0)
            m_primaPosizione = salvata.posizione;
        lblStato->setText(
            QStringLiteral("Foglio %1 inserito in archivio come scheda %2.").arg(foglio).arg(salvata.posizione));
    } else {
        m_erroreSalvataggio = salvata.errore;
    }
    // After a save error the worker is told not to go on.
    m_acquisizione.continua(salvata.errore.isEmpty());
}

void TfrmAcquisisci::terminata(EsitoScanner esito, int pagine)
{
    if (!m_inCorso)
        return;  // the window is being left
    m_inCorso = false;
    prbAvanzamento->setRange(0, 100);
    abilita(true);
    if (!m_salva) {
        // The window closes only when exactly one page came back with no error and its image was
        // kept; a cancellation shows a message but no error box.
        if (esito == EsitoScanner::Ok && pagine == 1 && !m_immagine.isNull()) {
            prbAvanzamento->setValue(100);
            accept();
            return;
        }
        prbAvanzamento->setValue(0);
        lblStato->setText(esito == EsitoScanner::Annullata ? QStringLiteral("Acquisizione annullata.")
                                                           : messaggioScanner(esito));
        if (esito != EsitoScanner::Annullata)
            m_contesto.errore(messaggioScanner(esito));
        return;
    }

    // One page at a time from the glass: the window stays for the next.
    if (esito == EsitoScanner::Ok && m_erroreSalvataggio.isEmpty())
        return;
    RiepilogoPacco riepilogo;
    riepilogo.esito = esito;
    riepilogo.salvate = m_salvate;
    riepilogo.prima = m_primaPosizione;
    riepilogo.erroreSalvataggio = m_erroreSalvataggio;
    const QString testo = testoRiepilogo(riepilogo);
    // The status line shows only the summary's first line, up to the first CRLF.
    lblStato->setText(testo.section(QStringLiteral("\r\n"), 0, 0));
    m_riepilogo = riepilogo;
    // With m_riepilogoAlChiamante set, no message box is shown and the summary is left in
    // m_riepilogo; the window closes only for a regular run that ended because the feeder ran out
    // of sheets.
    if (m_riepilogoAlChiamante) {
        if (riepilogoRegolare(riepilogo) && esito == EsitoScanner::FineFogli)
            accept();
        return;
    }
    // Otherwise the summary is shown as information or as an error, and a regular run that emptied
    // the feeder closes the window.
    if (riepilogoRegolare(riepilogo)) {
        m_contesto.informazione(testo);
        if (esito == EsitoScanner::FineFogli)
            accept();
    } else {
        m_contesto.errore(testo);
    }
}

void TfrmAcquisisci::abilita(bool comandi)
{
    // Each command needs a device in the list, and the resolution list also needs at least one
    // entry; the mode and origin lists are not checked for entries.
    const bool scanner = comandi && cboScanner->count() > 0;
    for (QWidget *w : {static_cast<QWidget *>(cboScanner), static_cast<QWidget *>(cboRisoluzione),
                       static_cast<QWidget *>(cboModo), static_cast<QWidget *>(cboOrigine),
                       static_cast<QWidget *>(btnAcquisisci)})
        w->setEnabled(scanner);
    cboRisoluzione->setEnabled(scanner && cboRisoluzione->count() > 0);
}
