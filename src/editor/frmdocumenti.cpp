/*
 * Runs the page-record editor window. It builds the panel of fields, picture commands and scan
 * picture, copies edits into a DocumentoArchivio, and redraws the screen when that object reports
 * a record shown, cleared or duplicated. The window keeps the scan itself: imgFoto shows it, and
 * the hidden imgBianco holds the placeholder. Comparing QImage cache keys tells which picture is
 * on screen, whether it is the placeholder, whether the kept JPEG bytes still belong to it and
 * whether it changed since it was last marked shown. The document calls lasciaSchermo before it
 * leaves a record, and saving checks required fields, stores the record, then writes the scan.
 */
#include "editor/frmdocumenti.h"

#include "app/accessibilita.h"
#include "app/contesto.h"
#include "app/catenainvio.h"
#include "app/chiamante.h"
#include "app/elementi.h"
#include "app/errori.h"
#include "app/messaggi.h"
#include "app/openurl.h"
#include "app/suggerimenti.h"
#include "app/vistaimmagine.h"
#include "commands/comandiimporta.h"
#include "commands/comandisfoglia.h"
#include "commands/comanditesto.h"
#include "commands/scannerdocumenti.h"
#include "editor/aspettodocumenti.h"
#include "editor/campidocumenti.h"
#include "editor/comandidocumenti.h"
#include "editor/comandifoto.h"
#include "editor/frmallegacartella.h"
#include "editor/frmzoom.h"
#include "editor/menudocumenti.h"
#include "editor/rilasciofile.h"
#include "home/frmguida.h"
#include "home/frminfo.h"
#include "import/rilascio.h"
#include "output/frmanteprimapagina.h"
#include "output/frmexpdocumenti.h"
#include "output/frmslideshow_documenti.h"
#include "output/frmstampapagina.h"
#include "printing/stampareport.h"
#include "search/frmriepdacompletare.h"
#include "search/frmtrovapagine.h"
#include "storage/archiviopagine.h"
#include "storage/fotopagina.h"
#include "storage/intestazionejpeg.h"
#include "storage/testo.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace {

// Shown in the status bar when the window is built and again each time it is shown.
const QString kPronto = QStringLiteral("Pronto per archiviare una nuova scheda...");

// The placeholder is part of the window's design: opaque on white, at the
// size of the picture area, drawn once when it is first needed.
const QString kSegnaposto = QStringLiteral(":/editor/segnaposto.svg");

} // namespace

AspettoFinestra TfrmDocumenti::aspetto()
{
    // creaMenu reads the client size back from here, so this is the panel's design size, not the
    // final window size.
    AspettoFinestra a{"frmDocumenti", QStringLiteral(" Velmora - Gestione pagine documento"), QSize(1016, 713),
                      Bordo::Massimizzata, true};
    return a;
}

TfrmDocumenti::TfrmDocumenti(const Contesto &contesto, QWidget *parent)
    : FinestraPermanente(aspetto(), parent)
    , m_contesto(contesto)
{
    using namespace AspettoDocumenti;
    QWidget *pan = creaPannello(this, QSize(kLarghezzaPannello, kAltezzaPannello));
    const QList<QWidget *> sfondi = creaSfondi(pan);

    imgFoto = new VistaImmagine(pan);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setAccessibleName(QStringLiteral("Scansione della pagina"));
    imgFoto->setGeometry(postoFoto());
    // imgBianco is hidden and only keeps the rendered placeholder, so fotoSegnaposto always
    // returns that one image and every cacheKey comparison uses it.
    imgBianco = new VistaImmagine(pan);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setGeometry(postoFoto());
    imgBianco->impostaRisorsa(kSegnaposto, postoFoto().size(), Qt::white);
    imgBianco->hide();
    // Until a record is shown, imgFoto draws the placeholder resource itself rather than taking
    // imgBianco's image.
    imgFoto->impostaRisorsa(kSegnaposto, postoFoto().size(), Qt::white);

    lblNome = creaNome(pan);
    lblFile = etichettaNascosta(pan, QStringLiteral("lblFile"));
    lblPosizione = creaPosizione(pan, postoPosizione());
    lblFile01 = etichettaNascosta(pan, nomeEtichettaFile(0));
    lblFile02 = etichettaNascosta(pan, nomeEtichettaFile(1));
    lblFile03 = etichettaNascosta(pan, nomeEtichettaFile(2));
    lblDesc01 = etichettaNascosta(pan, nomeEtichettaDescrizione(0));
    lblDesc02 = etichettaNascosta(pan, nomeEtichettaDescrizione(1));
    lblDesc03 = etichettaNascosta(pan, nomeEtichettaDescrizione(2));

    QList<QWidget *> ordine;
    // A field with a caption gets a labelled line edit and one without gets the notes field; both
    // land in m_campi at their Campo index, which campo() and salvaScheda rely on.
    for (int k = 0; k < kCampiDescrittivi; ++k) {
        const DescrizioneCampo &d = campiDocumenti()[size_t(k)];
        if (d.didascalia) {
            QLabel *didascalia = creaDidascalia(pan, nomeDidascalia(k), d);
            m_campi[size_t(k)] = creaCampo(pan, d);
            Accessibilita::collegaDidascalia(didascalia, m_campi[size_t(k)]);
        } else {
            m_campi[size_t(k)] = creaNote(pan, d);
        }
        ordine.append(m_campi[size_t(k)]);
    }
    collegaInvio(ordine, true);
    chkDaCompletare = creaCasella(pan);

    // The document holds the record's values and position; the window mirrors them and keeps only
    // the scan.
    m_documento = new DocumentoArchivio(m_contesto.cartella(), this);
    connect(m_documento, &DocumentoArchivio::archivioCambiato, this, &TfrmDocumenti::mostraNome);
    connect(m_documento, &DocumentoArchivio::posizioneCambiata, this, &TfrmDocumenti::mostraPosizioneCorrente);
    connect(m_documento, &DocumentoArchivio::schedaMostrata, this, [this] {
        // What the bar said was about the record before this one.
        impostaStato(QString());
        mostraValori();
        LeggiFotoPagina();
    });
    // A cleared record starts on the placeholder with nothing to save: the picture is marked shown
    // only after impostaFoto has put the placeholder on screen.
    connect(m_documento, &DocumentoArchivio::schedaPulita, this, [this] {
        mostraValori();
        impostaFoto(fotoSegnaposto());
        fotoComeMostrata();
        m_campi[0]->setFocus();
    });
    // A copy keeps the texts and the flag; its scan is not copied.
    connect(m_documento, &DocumentoArchivio::schedaDuplicata, this, [this] {
        // Unlike schedaPulita, mostraValori is not called here, so the fields keep what is already
        // on screen; only the scan goes back to the placeholder.
        impostaFoto(fotoSegnaposto());
        fotoComeMostrata();
        m_campi[0]->setFocus();
    });
    // The document runs this guard before leaving the current record, so the save question takes
    // the scan into account, which only the window knows.
    m_documento->impostaGuardia([this] { return lasciaSchermo(); });
    // Every keystroke and every tick of the check box copies the screen into the document;
    // m_mostrando stops this while mostraValori fills the fields.
    for (QLineEdit *c : m_campi)
        connect(c, &QLineEdit::textChanged, this, &TfrmDocumenti::schermoModificato);
    connect(chkDaCompletare, &QCheckBox::toggled, this, &TfrmDocumenti::schermoModificato);

    // Save moves the focus here first, so that no field is left half-edited.
    // It has no place on screen and Tab never lands on it.
    btnFocus = new QPushButton(pan);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setGeometry(0, 0, 0, 0);
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->setAccessibleName(QStringLiteral("Salvataggio della scheda"));
    Accessibilita::decorazione(btnFocus);

    // The fields are chained in Campo order, then the check box; creaComandi continues the chain
    // from there.
    for (int k = 0; k + 1 < ordine.size(); ++k)
        setTabOrder(ordine.at(k), ordine.at(k + 1));
    setTabOrder(ordine.last(), chkDaCompletare);

    panInfo = creaBarraStato(pan, kPronto);
    auto *suggerimenti = new SuggerimentiStato(panInfo);
    suggerimenti->sfondo(this);
    suggerimenti->sfondo(pan);
    for (QWidget *s : sfondi)
        suggerimenti->sfondo(s);
    suggerimenti->sfondo(imgFoto);
    // The commands must exist before the loop below, which finds each one by objectName to attach
    // its hint.
    creaComandi(pan);
    for (const DescrizioneComando &c : comandiDocumenti())
        suggerimenti->aggiungi(pan->findChild<QWidget *>(QString::fromLatin1(c.nome)),
                               QString::fromUtf8(c.suggerimento));
    suggerimenti->aggiungi(chkDaCompletare, QStringLiteral("Spunta questa casella per indicare che la pagina "
                                                           "del documento deve essere ancora completata."));
    // This sets m_testo, which impostaFoto checks for null and FormClose calls; any picture set
    // before this point skips the text reader.
    creaComandiArchivio();
    creaComandiAiuto();
    creaMenu();
    // Marks the starting picture as shown, so an untouched window asks nothing on close.
    fotoComeMostrata();
}

void TfrmDocumenti::creaComandiAiuto()
{
    auto *manuale = new QAction(QStringLiteral("Manuale"), this);
    manuale->setObjectName(QStringLiteral("actManuale"));
    connect(manuale, &QAction::triggered, this,
            [this] { TMisc::Open(u'"' + percorsoManuale(m_contesto.cartella()) + u'"'); });
    auto *informazioni = new QAction(QStringLiteral("Informazioni su Velmora"), this);
    informazioni->setObjectName(QStringLiteral("actInformazioni"));
    connect(informazioni, &QAction::triggered, this, [this] { apriDialogo<TfrmInfo>(this); });
}

void TfrmDocumenti::creaMenu()
{
    QMenuBar *barra = creaMenuDocumenti(this);
    layout()->setMenuBar(barra);
    // The panel keeps its design size and place under the bar. Resizing
    // drops the maximised state, which the window opens in all the same.
    const QSize client = aspetto().client;
    const Qt::WindowStates stato = windowState();
    // The height grows by the bar's height so the panel keeps its design size; for example, with a
    // bar 22 high the window becomes 1016 x 735.
    resize(client.width(), client.height() + barra->sizeHint().height());
    setWindowState(stato);
}

void TfrmDocumenti::creaComandi(QWidget *pannello)
{
    // Tab goes through the fields and the check box first, then the
    // commands, top bar then scan buttons, and back to the first field.
    QWidget *precedente = chkDaCompletare;
    for (const DescrizioneComando &c : comandiDocumenti()) {
        QWidget *comando = Elementi::comando(pannello, QString::fromLatin1(c.nome), QString::fromLatin1(c.risorsa),
                                             c.posto, QString::fromUtf8(c.testo));
        comando->setToolTip(suggerimentoComando(QString::fromUtf8(c.testo), tastiComando(c.nome)));
        setTabOrder(precedente, comando);
        precedente = comando;
    }

    // Each handler is found by objectName, so every name here must match an entry of
    // comandiDocumenti.
    collegaComando("cmdNuovo", &TfrmDocumenti::cmdNuovoClick);
    collegaComando("cmdDuplica", &TfrmDocumenti::cmdDuplicaClick);
    collegaComando("cmdSalva", &TfrmDocumenti::cmdSalvaClick);
    collegaComando("cmdTrova", &TfrmDocumenti::cmdTrovaClick);
    collegaComando("cmdFile", &TfrmDocumenti::cmdFileClick);
    collegaComando("cmdAnteprima", &TfrmDocumenti::cmdAnteprimaClick);
    collegaComando("cmdStampa", &TfrmDocumenti::cmdStampaClick);
    collegaComando("cmdPrimo", &TfrmDocumenti::cmdPrimoClick);
    collegaComando("cmdIndietro", &TfrmDocumenti::cmdIndietroClick);
    collegaComando("cmdAvanti", &TfrmDocumenti::cmdAvantiClick);
    collegaComando("cmdUltimo", &TfrmDocumenti::cmdUltimoClick);
    collegaComando("cmdDaCompletare", &TfrmDocumenti::cmdDaCompletareClick);
    collegaComando("cmdEsporta", &TfrmDocumenti::cmdEsportaClick);
    collegaComando("cmdSlideshow", &TfrmDocumenti::cmdSlideshowClick);
    collegaComando("cmdGuida", &TfrmDocumenti::cmdGuidaClick);
    collegaComando("cmdEsci", &TfrmDocumenti::cmdEsciClick);
    collegaComando("btnCaricaFoto", &TfrmDocumenti::btnCaricaFotoClick);
    collegaComando("btnSalvaFoto", &TfrmDocumenti::btnSalvaFotoClick);
    collegaComando("btnCancFoto", &TfrmDocumenti::btnCancFotoClick);
    collegaComando("btnZoomFoto", &TfrmDocumenti::btnZoomFotoClick);
    // Their keys are the menu bar's (creaMenu), which runs them as a click.
}

void TfrmDocumenti::creaComandiArchivio()
{
    auto *scanner = new ComandiScanner(*m_documento, m_contesto, this);
    // The acquired page is the scan on screen, as a loaded file would be,
    // without JPEG bytes of its own: saving encodes it once, at the scans'
    // quality. Its text is read meanwhile.
    connect(scanner, &ComandiScanner::fotoAcquisita, this, [this](const QImage &foto) {
        impostaFoto(foto);
        m_testo->leggiAcquisita(foto);
    });
    // When a scan needs a field that is missing, the focus moves to that field.
    connect(scanner, &ComandiScanner::campoMancante, this, [this](Campo c) { campo(c)->setFocus(); });
    m_testo = new ComandiTesto(*m_documento, m_contesto, this);
    connect(m_testo, &ComandiTesto::stato, this, &TfrmDocumenti::impostaStato);
    connect(m_testo, &ComandiTesto::campiLetti, this, &TfrmDocumenti::mostraCampiLetti);
    auto *sfoglia = new ComandiSfoglia(*m_documento, m_contesto, this);
    m_importa = new ComandiImporta(*m_documento, m_contesto, this);
    connect(m_importa, &ComandiImporta::campoMancante, this, [this](Campo c) { campo(c)->setFocus(); });
    // All the command groups' actions become the picture's right-click menu, in this order:
    // scanner, text, import, browse.
    for (QAction *azione : scanner->azioni() + m_testo->azioni() + m_importa->azioni() + sfoglia->azioni())
        aggiungiComandoFoto(azione);
    auto *rilascio = new RilascioFile(imgFoto);
    // Dropped files run inside protetto, as clicks do in collegaComando.
    connect(rilascio, &RilascioFile::fileRilasciati, this,
            [this](const QStringList &percorsi) { protetto(m_contesto, [&] { fileRilasciati(percorsi); }); });
}

void TfrmDocumenti::fileRilasciati(const QStringList &percorsi)
{
    // sceltaRilascio decides from the dropped paths whether they load the picture, import records
    // or do nothing.
    switch (sceltaRilascio(percorsi)) {
    case Rilascio::CaricaFoto:
        // As Carica foto on the file: a file that gives no picture leaves
        // the placeholder.
        if (const std::optional<PaginaInArrivo> pagina = paginaUnica(percorsi.constFirst()))
            impostaFoto(pagina->immagine, pagina->jpeg);
        else
            impostaFoto(fotoSegnaposto());
        break;
    // Import takes the whole list, while loading a picture uses only the first path.
    case Rilascio::Importa:
        m_importa->importa(percorsi);
        break;
    case Rilascio::Nessuno:
        break;
    }
}

void TfrmDocumenti::mostraCampiLetti(const CampiLettura &campi)
{
    // Only the three fields that text reading fills are touched, and each only when its text
    // differs. m_mostrando stays false, so each change reaches the document through
    // schermoModificato as an edit.
    for (auto [c, valore] : {std::pair{Campo::Incipit, campi.incipit}, std::pair{Campo::RigheNum, campi.righe},
                             std::pair{Campo::Lingua, campi.lingua}}) {
        QLineEdit *e = campo(c);
        if (e->text() != valore) {
            e->setText(valore);
            e->setCursorPosition(0);
        }
    }
}

void TfrmDocumenti::collegaComando(const char *nome, void (TfrmDocumenti::*gestore)())
{
    auto *comando = findChild<VistaImmagine *>(QString::fromLatin1(nome));
    // Every click runs inside protetto with the context, like dropped files.
    connect(comando, &VistaImmagine::clicked, this,
            [this, gestore] { protetto(m_contesto, [this, gestore] { (this->*gestore)(); }); });
}

QLineEdit *TfrmDocumenti::campo(Campo campo) const
{
    const int k = int(campo);
    // A Campo outside 0 to kCampiDescrittivi - 1 gives nullptr.
    return k >= 0 && k < kCampiDescrittivi ? m_campi[size_t(k)] : nullptr;
}

void TfrmDocumenti::schermoModificato()
{
    // Showing a record fills the fields through setText; returning here keeps that from counting
    // as an edit.
    if (m_mostrando)
        return;
    // Starting from the document's values keeps the members the screen does not hold, such as the
    // attachments.
    ValoriScheda v = m_documento->valoriSchermo();
    for (int k = 0; k < kCampiDescrittivi; ++k)
        v.testi[size_t(k)] = m_campi[size_t(k)]->text();
    v.daCompletare = chkDaCompletare->isChecked();
    m_documento->impostaValoriSchermo(v);
}

void TfrmDocumenti::mostraValori()
{
    const ValoriScheda &v = m_documento->valoriSchermo();
    m_mostrando = true;
    for (int k = 0; k < kCampiDescrittivi; ++k) {
        QLineEdit *c = m_campi[size_t(k)];
        c->setText(v.testi[size_t(k)]);
        // A long text shows its beginning, not its end.
        c->setCursorPosition(0);
    }
    chkDaCompletare->setChecked(v.daCompletare);
    m_mostrando = false;
}

void TfrmDocumenti::mostraNome()
{
    lblNome->setText(m_documento->nome());
}

void TfrmDocumenti::mostraPosizioneCorrente()
{
    const std::optional<int> p = m_documento->posizione();
    // With no position, the label is emptied.
    lblPosizione->setText(p ? QString::number(*p) : QString());
}

void TfrmDocumenti::impostaStato(const QString &testo)
{
    panInfo->setText(testo);
}

void TfrmDocumenti::aggiungiComandoFoto(QAction *azione)
{
    imgFoto->addAction(azione);
    // Each added action appears in the picture's context menu.
    imgFoto->setContextMenuPolicy(Qt::ActionsContextMenu);
}

ValoriScheda TfrmDocumenti::valoriSchermo() const
{
    return m_documento->valoriSchermo();
}

ValoriAllegati TfrmDocumenti::allegati() const
{
    return m_documento->valoriSchermo().allegati;
}

void TfrmDocumenti::impostaAllegati(const ValoriAllegati &valori)
{
    m_documento->impostaAllegati(valori);
}

void TfrmDocumenti::apriArchivio(const QString &percorso, const QString &nome)
{
    // If the window is already open, the current record is settled first; a Cancel keeps the
    // archive that is open now.
    if (isVisible() && !m_documento->lasciaSchermo())
        return;
    m_documento->impostaCartellaProgramma(m_contesto.cartella());
    m_documento->apri(percorso, nome);
    mostra();
}

QString TfrmDocumenti::percorsoArchivio() const
{
    return m_documento->percorso();
}

QString TfrmDocumenti::nomeArchivio() const
{
    return m_documento->nome();
}

int TfrmDocumenti::posizioneCorrente() const
{
    // 0 when the document has no position.
    return m_documento->posizione().value_or(0);
}

QImage TfrmDocumenti::foto() const
{
    return imgFoto->immagine();
}

void TfrmDocumenti::impostaFoto(const QImage &foto, const QByteArray &jpegOriginale)
{
    // A new picture clears the unreadable mark and pairs the given JPEG bytes with its cacheKey;
    // jpegFoto hands out those bytes only while that same picture is on screen.
    m_fotoIlleggibile = false;
    m_jpegFoto = jpegOriginale;
    m_chiaveJpegFoto = foto.cacheKey();
    imgFoto->impostaImmagine(foto);
    // The text reader is given the page picture, or a null image when the placeholder is on
    // screen.
    if (m_testo)
        m_testo->fotoSulloSchermo(foto.cacheKey() == fotoSegnaposto().cacheKey() ? QImage() : foto);
}

QByteArray TfrmDocumenti::jpegFoto() const
{
    // If the picture on screen changed without going through impostaFoto, the keys differ and no
    // bytes are handed out.
    return foto().cacheKey() == m_chiaveJpegFoto ? m_jpegFoto : QByteArray();
}

QImage TfrmDocumenti::fotoSegnaposto() const
{
    return imgBianco->immagine();
}

void TfrmDocumenti::MostraScheda(const TSchedaPagina &scheda, int posizione)
{
    m_documento->mostraScheda(scheda, posizione);
}

void TfrmDocumenti::PulisciScheda()
{
    m_documento->pulisci();
}

void TfrmDocumenti::LeggiFotoPagina()
{
    const QString cartella = m_documento->cartella();
    const QString percorso = m_documento->percorsoFoto();
    QByteArray jpeg;
    // leggiFileFoto also fills jpeg, and impostaFoto below pairs those bytes with the picture it
    // read.
    const QImage letta = leggiFileFoto(cartella, percorso, &jpeg);
    // A record saved without a scan shows the placeholder itself, so that
    // nothing takes its drawing for a page.
    if (!letta.isNull() && scansioneSegnaposto(percorso)) {
        impostaFoto(fotoSegnaposto());
        return;
    }
    // A file that exists but does not decode shows the placeholder and is marked unreadable, so
    // the next save leaves it alone; a missing file only shows the placeholder. The mark is set
    // after impostaFoto, which clears it.
    impostaFoto(letta.isNull() ? fotoSegnaposto() : letta, jpeg);
    m_fotoIlleggibile = letta.isNull() && QFileInfo::exists(percorso);
    fotoComeMostrata();
}

bool TfrmDocumenti::ScriviFotoPagina()
{
    if (m_fotoIlleggibile)
        return true; // the scan on disk stays as it is
    // The placeholder is written through scriviFileSegnaposto; any other picture is written with
    // its paired bytes while jpegFoto still returns them.
    if (foto().cacheKey() == fotoSegnaposto().cacheKey())
        return scriviFileSegnaposto(m_documento->cartella(), m_documento->percorsoFoto(), foto(),
                                    m_contesto.chiamateDisco());
    return scriviFileFoto(m_documento->cartella(), m_documento->percorsoFoto(), foto(), jpegFoto(),
                          m_contesto.chiamateDisco());
}

void TfrmDocumenti::FormShow()
{
    // Nothing of an earlier opening is news any more.
    impostaStato(kPronto);
    // The document clears the record, and its schedaPulita signal resets the fields and the
    // picture.
    PulisciScheda();
}

void TfrmDocumenti::FormClose()
{
    // Text reading is stopped before the start window is shown again.
    m_testo->ferma();
    m_contesto.mostraFinestra(Permanente::Avvio);
}

void TfrmDocumenti::closeEvent(QCloseEvent *evento)
{
    // Closing asks the same save question as any other way of leaving; Cancel ignores the event
    // and keeps the window open.
    if (isVisible() && !m_documento->lasciaSchermo()) {
        evento->ignore();
        return;
    }
    FinestraPermanente::closeEvent(evento);
}

void TfrmDocumenti::fotoComeMostrata()
{
    m_chiaveFotoMostrata = foto().cacheKey();
}

bool TfrmDocumenti::modificheDaSalvare() const
{
    // Any picture other than the one last marked shown counts as a change, even one with the same
    // pixels.
    return m_documento->modificata() || foto().cacheKey() != m_chiaveFotoMostrata;
}

bool TfrmDocumenti::lasciaSchermo()
{
    if (!modificheDaSalvare())
        return true;
    // Yes lets the screen go only if the save succeeds, scan included; No drops the changes;
    // Cancel or any other answer keeps the screen.
    switch (m_contesto.messaggio(kSalvareModifiche, TipoMessaggio::Conferma, PulsantiMessaggio::SiNoAnnulla)) {
    case mrSi:
        return salvaScheda();
    case mrNo:
        return true;
    default:
        return false;
    }
}

void TfrmDocumenti::mostraScelta(int posizione)
{
    // A record chosen in a search or summary window replaces the screen only after the save
    // question.
    if (m_documento->lasciaSchermo())
        m_documento->mostraPosizione(posizione);
}

void TfrmDocumenti::cmdNuovoClick()
{
    if (m_documento->lasciaSchermo())
        PulisciScheda();
}

void TfrmDocumenti::cmdDuplicaClick()
{
    // A new record is not given away by a duplicate that cannot happen.
    if (m_documento->nuova()) {
        m_contesto.avviso(kDuplicaNonSalvata);
        return;
    }
    if (!m_documento->lasciaSchermo())
        return;
    // A failed duplica shows the same warning as a record not yet stored.
    if (!m_documento->duplica()) {
        m_contesto.avviso(kDuplicaNonSalvata);
        return;
    }
    m_contesto.informazione(kDuplicaPronta);
}

bool TfrmDocumenti::salvaInArchivio()
{
    DocumentoArchivio::Esito esito = m_documento->salva();
    // Another program (or another editor) changed the record since it was
    // shown. The question is asked with the file closed and unlocked: the
    // other program may save meanwhile, and what it writes is checked again.
    while (esito == DocumentoArchivio::Esito::CambiataAltrove) {
        // Each round asks again: No stops with nothing written, and Yes retries the overwrite,
        // which can find a newer change once more.
        if (!m_contesto.conferma(kSchedaCambiataAltrove))
            return false;
        esito = m_documento->sovrascriviCambiata();
    }
    if (esito == DocumentoArchivio::Esito::BloccoRifiutato) {
        m_contesto.errore(kMessaggioBloccoArchivio);
        return false;
    }
    if (esito == DocumentoArchivio::Esito::ErroreAccesso) {
        m_contesto.errore(kMessaggioAccessoArchivio);
        return false;
    }
    // Any outcome other than the ones above counts as stored.
    return true;
}

void TfrmDocumenti::cmdSalvaClick()
{
    salvaScheda();
}

bool TfrmDocumenti::salvaScheda()
{
    btnFocus->setFocus();
    std::array<QString, kCampiDescrittivi> testi;
    for (int k = 0; k < kCampiDescrittivi; ++k)
        testi[size_t(k)] = m_campi[size_t(k)]->text();
    // The first empty required field stops the save with its own warning and receives the focus.
    if (const CampoObbligatorio *mancante = primoObbligatorioMancante(testi)) {
        m_contesto.avviso(mancante->avviso);
        campo(mancante->campo)->setFocus();
        return false;
    }

    // Read before the save, so the message tells an insert from a change as the record stood
    // before it.
    const bool nuova = m_documento->nuova();
    if (!salvaInArchivio())
        return false;
    // The record is stored whatever happens to its scan; a scan that could
    // not be written is said so, and the picture stays for another try.
    const bool fotoScritta = ScriviFotoPagina();
    if (fotoScritta) {
        // Only when the scan is written does the text reader hear of the page and the picture
        // count as shown; otherwise the picture still differs from the mark and the next leave
        // asks again.
        m_testo->paginaSalvata(posizioneCorrente());
        fotoComeMostrata();
    }
    m_contesto.informazione(nuova ? kSchedaInserita : kSchedaModificata);
    if (!fotoScritta)
        m_contesto.avviso(kFotoNonSalvata);
    // A false result makes lasciaSchermo keep the screen, so a failed scan write stops the user
    // leaving even though the record is stored.
    return fotoScritta;
}

void TfrmDocumenti::naviga(Navigazione verso)
{
    // Only an empty archive and an access error show a message; any other outcome shows nothing
    // here.
    switch (m_documento->naviga(verso)) {
    case DocumentoArchivio::Esito::ArchivioVuoto:
        m_contesto.informazione(kMessaggioArchivioVuoto);
        break;
    case DocumentoArchivio::Esito::ErroreAccesso:
        m_contesto.errore(kMessaggioAccessoArchivio);
        break;
    default:
        break;
    }
}

void TfrmDocumenti::cmdPrimoClick()
{
    naviga(Navigazione::Primo);
}

void TfrmDocumenti::cmdIndietroClick()
{
    naviga(Navigazione::Indietro);
}

void TfrmDocumenti::cmdAvantiClick()
{
    naviga(Navigazione::Avanti);
}

void TfrmDocumenti::cmdUltimoClick()
{
    naviga(Navigazione::Ultimo);
}

void TfrmDocumenti::cmdTrovaClick()
{
    apriDialogo<TfrmTrovaPagine>(m_contesto, this, [this](TfrmTrovaPagine &d) {
        d.impostaArchivio(percorsoArchivio(), nomeArchivio());
        d.impostaChiamante(Chiamante::Documenti);
        connect(&d, &FinestraRiepilogo::schedaScelta, this, &TfrmDocumenti::mostraScelta);
    });
}

void TfrmDocumenti::cmdFileClick()
{
    // A cancelled dialog gives no value, and the attachments stay as they are.
    if (const std::optional<ValoriAllegati> valori = apriAllegati(m_contesto, this, allegati()))
        impostaAllegati(*valori);
}

SchedaFoglio TfrmDocumenti::schedaFoglio() const
{
    // The placeholder tells the user on screen what to do; on paper a page
    // without a scan is an empty frame.
    const QImage mostrata = foto();
    // eSegnaposto also catches the placeholder read back from a record's JPEG scan file, not only
    // the very same image.
    return SchedaFoglio{nomeArchivio(), posizioneCorrente(), valoriSchermo(),
                        eSegnaposto(mostrata, fotoSegnaposto()) ? QImage() : mostrata};
}

void TfrmDocumenti::cmdAnteprimaClick()
{
    apriDialogo<TfrmAnteprimaPagina>(m_contesto, this, [this](TfrmAnteprimaPagina &d) {
        d.impostaScheda(schedaFoglio());
        direPdfScritto(d);
    });
}

void TfrmDocumenti::cmdStampaClick()
{
    apriDialogo<TfrmStampaPagina>(m_contesto, this, [this](TfrmStampaPagina &d) {
        d.impostaScheda(schedaFoglio());
        direPdfScritto(d);
    });
}

void TfrmDocumenti::direPdfScritto(FinestraFoglio &finestra)
{
    // A file the user may look for: the bar says where it went.
    connect(&finestra, &QDialog::finished, this, [this, &finestra] {
        // The dialog is captured by reference, and the lambda runs when that dialog reports it has
        // finished.
        if (!finestra.filePdf().isEmpty())
            impostaStato(messaggioPdfScritto(finestra.filePdf()));
    });
}

void TfrmDocumenti::cmdDaCompletareClick()
{
    apriDialogo<TfrmRiepDaCompletare>(m_contesto, this, [this](TfrmRiepDaCompletare &d) {
        d.impostaArchivio(percorsoArchivio(), nomeArchivio());
        connect(&d, &FinestraRiepilogo::schedaScelta, this, &TfrmDocumenti::mostraScelta);
    });
}

void TfrmDocumenti::cmdEsportaClick()
{
    // The export dialog gets only the archive's path, not its name.
    apriDialogo<TfrmExpDocumenti>(m_contesto, this,
                                  [this](TfrmExpDocumenti &d) { d.impostaArchivio(percorsoArchivio()); });
}

void TfrmDocumenti::cmdSlideshowClick()
{
    apriSlideshow(m_contesto, this, percorsoArchivio(), nomeArchivio());
}

void TfrmDocumenti::cmdGuidaClick()
{
    apriGuida(m_contesto, this, ArgomentoGuida::Documenti);
}

void TfrmDocumenti::cmdEsciClick()
{
    // close goes through closeEvent, so the save question applies to Exit too.
    close();
}

void TfrmDocumenti::btnCaricaFotoClick()
{
    // A cancelled choice leaves everything, the mark of an unreadable scan
    // included: the next save must still leave that scan alone.
    QByteArray jpeg = jpegFoto();
    if (const std::optional<QImage> scelta = caricaFoto(m_contesto, this, fotoSegnaposto(), &jpeg))
        impostaFoto(*scelta, jpeg);
}

void TfrmDocumenti::btnSalvaFotoClick()
{
    const QByteArray jpeg = jpegFoto();
    const QImage dopo = salvaCopiaFoto(m_contesto, this, foto(), fotoSegnaposto(), jpeg);
    // A copy elsewhere puts no new picture on screen, so an unreadable scan
    // stays marked whatever the copy's outcome.
    const bool illeggibile = m_fotoIlleggibile;
    // salvaCopiaFoto returns the picture itself after a copy or a cancel, whose cacheKey still
    // matches, so the bytes stay paired; the placeholder returned after a failed write gets none.
    impostaFoto(dopo, dopo.cacheKey() == m_chiaveJpegFoto ? jpeg : QByteArray());
    // impostaFoto cleared the mark, so it is put back here.
    m_fotoIlleggibile = illeggibile;
}

void TfrmDocumenti::btnCancFotoClick()
{
    // When a page was showing, the placeholder now differs from the shown mark, so the next save
    // writes it through scriviFileSegnaposto.
    impostaFoto(fotoSegnaposto());
}

void TfrmDocumenti::btnZoomFotoClick()
{
    // The zoom window is given the picture on screen, which may be the placeholder.
    mostraZoom(this, foto());
}
