/*
 * Lets the user name a new archive and creates it as an empty file in the context's folder.
 * btnApplicaClick trims the typed name and checks it through NomiArchivio::verificaNome. It then
 * builds the path into the hidden lblFile, refuses a name already on disk, creates the file, and
 * clears any texts left under that name. On success it reports and closes the window. FormClose
 * always goes back to the start window, whether something was created or not.
 */
#include "archives/frmcreacatalogo.h"

#include "app/accessibilita.h"
#include "app/contesto.h"
#include "app/elementi.h"
#include "app/errori.h"
#include "app/fogliostile.h"
#include "app/messaggi.h"
#include "app/rifinitura.h"
#include "app/tintafuoco.h"
#include "app/vistaimmagine.h"
#include "archives/cornice.h"
#include "archives/elencoarchivi.h"
#include "archives/filtrotasti.h"
#include "archives/nomiarchivio.h"
#include "home/frmguida.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each of the first four notices answers one refusal in btnApplicaClick: an empty name, a name
// already on disk, a name verificaNome rejects, and one too long for the photo file names.
const QString kNomeVuoto = QStringLiteral(
    "Attenzione: per creare il nuovo documento è necessario indicarne il nome.");
const QString kNomeUsato = QStringLiteral(
    "Attenzione: il nome del documento indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un documento già creato, "
    "premere il pulsante Apri documento esistente.");
const QString kNomeNonAmmesso = QStringLiteral(
    "Attenzione: il nome del documento non può contenere i caratteri / e \\ "
    "né essere formato soltanto da punti.\r\n\r\n"
    "Il documento deve trovarsi nella cartella del programma: inserire un nome diverso.");
const QString kNomeTroppoLungo = QStringLiteral(
    "Attenzione: il nome del documento è troppo lungo per i nomi dei file delle foto delle sue pagine."
    "\r\n\r\nInserire un nome più breve.");
const QString kCreato = QStringLiteral(
    "Il file relativo al nuovo documento è stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco dei documenti esistenti.");

} // namespace

// Built from constants only, since it feeds the base class before the members exist.
AspettoFinestra TfrmCreaCatalogo::aspetto()
{
    AspettoFinestra a{"frmCreaCatalogo", QStringLiteral(" Velmora - Creazione documento"), QSize(1016, 713),
                      Bordo::Massimizzata, true};
    return a;
}

TfrmCreaCatalogo::TfrmCreaCatalogo(const Contesto &contesto, QWidget *parent)
    : FinestraPermanente(aspetto(), parent)
    , m_contesto(contesto)
{
    using namespace Elementi;

    const Cornice cornice = creaCornice(
        this, QStringLiteral(":/archives/istruzioni_crea.svg"),
        QStringLiteral("Creazione nuovo documento. Indicare il nome del nuovo documento nella casella sottostante "
                       "e fare clic su Applica e chiudi. Il nome attribuito apparirà nell'elenco visualizzato "
                       "tramite il pulsante Apri documento esistente. Premere Annulla per uscire da questa "
                       "schermata senza creare un nuovo documento."));
    QWidget *pan = cornice.pannello;
    imgGuida = cornice.imgGuida;
    immagine(pan, QStringLiteral("imgFoto"), QStringLiteral(":/archives/foto.svg"), QRect(40, 212, 300, 420));

    auto *didascalia = new QLabel(QStringLiteral("Nome del nuovo documento:"), pan);
    didascalia->setObjectName(QStringLiteral("lblDidascalia"));
    QFont fd(QStringLiteral("Verdana"), 11);
    fd.setBold(true);
    didascalia->setFont(fd);
    impostaFoglioStile(didascalia, QStringLiteral("color: #12365A;"));
    didascalia->setGeometry(425, 342, 526, 24);

    immagine(pan, QStringLiteral("imgMano"), QStringLiteral(":/archives/mano.svg"), QRect(363, 370, 56, 40));
    txtFile = new QLineEdit(pan);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setGeometry(425, 370, 526, 40);
    // A field lays out its text again for a new font, which loads that font:
    // the field takes its own when the window first opens.
    allaRifinitura(txtFile, [this] {
        QFont f(QStringLiteral("Verdana"), 16);
        f.setBold(true);
        txtFile->setFont(f);
    });
    // Caps the typing at 250 characters. verificaNome still applies its own length rule for the
    // photo names, which can refuse a shorter name.
    txtFile->setMaxLength(250);
    Accessibilita::collegaDidascalia(didascalia, txtFile);
    applicaTintaFuoco(txtFile);
    // Owned by the field it is created on, so it is destroyed with that field.
    new FiltroTastiNome(txtFile);

    btnApplica = comando(pan, QStringLiteral("btnApplica"), QStringLiteral(":/archives/applica.svg"),
                         QRect(425, 450, 258, 45), QStringLiteral("Applica e chiudi"),
                         QStringLiteral("Crea il documento con il nome indicato e chiude la schermata."));
    btnAnnulla = comando(pan, QStringLiteral("btnAnnulla"), QStringLiteral(":/archives/annulla.svg"),
                         QRect(693, 450, 258, 45), QStringLiteral("Annulla"),
                         QStringLiteral("Esce da questa schermata senza creare un documento."));

    lblFile = new QLabel(pan);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();

    connect(btnApplica, &VistaImmagine::clicked, this, [this] { protetto(m_contesto, [this] { btnApplicaClick(); }); });
    connect(btnAnnulla, &VistaImmagine::clicked, this, &TfrmCreaCatalogo::btnAnnullaClick);
    connect(imgGuida, &VistaImmagine::clicked, this, &TfrmCreaCatalogo::imgGuidaClick);
    // The name is all there is to type: Enter creates, Escape backs out.
    connect(txtFile, &QLineEdit::returnPressed, btnApplica, &VistaImmagine::premi);
    impostaUscita({btnAnnulla});
    esciConEscape();
}

// Cleared on every showing, so a name from an earlier visit never stays, and focus goes to the
// only field.
void TfrmCreaCatalogo::FormShow()
{
    txtFile->clear();
    txtFile->setFocus();
}

// The start window follows every close: after a creation, after Annulla and after Escape.
void TfrmCreaCatalogo::FormClose()
{
    m_contesto.mostraFinestra(Permanente::Avvio);
}

// The path label is cleared first, so a refused name leaves no stale path behind. For example, "
// Registro  " is trimmed to "Registro", and with a folder of "/dati/" the path becomes
// "/dati/Registro.kpx".
void TfrmCreaCatalogo::btnApplicaClick()
{
    using namespace NomiArchivio;
    lblFile->clear();
    const QString nome = nomeDaCampo(txtFile->text());
    // Each refusal puts focus back in the field so the name can be corrected straight away.
    switch (verificaNome(nome)) {
    case EsitoNome::Vuoto:
        m_contesto.avviso(kNomeVuoto);
        txtFile->setFocus();
        return;
    case EsitoNome::NonAmmesso:
        m_contesto.avviso(kNomeNonAmmesso);
        txtFile->setFocus();
        return;
    case EsitoNome::TroppoLungo:
        m_contesto.avviso(kNomeTroppoLungo);
        txtFile->setFocus();
        return;
    case EsitoNome::Valido:
        break;
    }

    // Existing archives are refused here with a notice. creaArchivioVuoto also opens with O_EXCL,
    // so a file appearing after this check makes it throw rather than overwrite.
    lblFile->setText(percorsoArchivio(m_contesto.cartella(), nome));
    if (QFileInfo::exists(lblFile->text())) {
        m_contesto.avviso(kNomeUsato);
        return;
    }
    // A refusal by the file system throws: it ends in the general error
    // report, with no success message and the window left as it is.
    creaArchivioVuoto(lblFile->text());
    // Texts left by an archive of this name deleted outside the program
    // would be found under the new records.
    ElencoArchivi::togliTesti(m_contesto.cartella(), nome);
    // The message comes first, then close(), which runs FormClose and returns to the start window.
    m_contesto.informazione(kCreato);
    close();
}

void TfrmCreaCatalogo::btnAnnullaClick()
{
    close();
}

void TfrmCreaCatalogo::imgGuidaClick()
{
    apriGuida(m_contesto, this, ArgomentoGuida::CreaCatalogo);
}
