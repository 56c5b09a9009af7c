/*
 * Tests the record editor window TfrmDocumenti, using a single instance that every test shares. It
 * checks the fields' lengths and captions, the Enter and Tab order, the status-line hints, how
 * closing and reopening reset the window, the commands that open modal windows, the picture
 * buttons and the layout of the panel. initTestCase builds an EditoreDiProva and takes its editor
 * once; cleanupTestCase destroys it. Because the window is never recreated, state carries over
 * between tests, so tests that depend on it first call apriEditore or aDimensioneDiProgetto.
 * kCampi holds the expected fields in record order, and kSfondi the background elements whose
 * hover clears the status line.
 */
#include "app/vistaimmagine.h"
#include "editor/campidocumenti.h"
#include "editor/frmallegacartella.h"
#include "editor/frmdocumenti.h"
#include "editor/frmzoom.h"
#include "home/frmavvio.h"
#include "home/frmguida.h"
#include "output/frmanteprimapagina.h"
#include "output/frmexpdocumenti.h"
#include "output/frmslideshow_documenti.h"
#include "output/frmstampapagina.h"
#include "search/frmriepdacompletare.h"
#include "search/frmtrovapagine.h"
#include "startup/finestre.h"

#include "support/documenti_supporto.h"
#include "support/immagini_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/supporto.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One expected field: its object name, the caption text above it (null for the notes field, whose
// caption is the picture imgNote to its left) and its maxLength.
struct CampoAtteso {
    const char *nome;
    const char *didascalia;
    int lunghezza;
};

// The fields in record order, which is their tab and Enter order too.
const CampoAtteso kCampi[] = {
    {"txtTitolo", "Titolo pagina:", 120},       {"txtCodice", "Codice univoco:", 20},
    {"txtAutore", "Autore:", 50},               {"txtCreazione", "Data creazione:", 30},
    {"txtModifica", "Ultima modifica:", 30},    {"txtTipologia", "Tipologia:", 50},
    {"txtPagNum", "Pagina n.", 20},             {"txtRigheNum", "Numero righe:", 20},
    {"txtCarta", "Carta:", 50},                 {"txtCarattere", "Carattere:", 50},
    {"txtLingua", "Lingua:", 50},               {"txtDescrizione", "Descrizione pagina:", 250},
    {"txtIncipit", "Incipit pagina:", 250},     {"txtParole", "Parole chiave:", 250},
    {"txtIllustrazioni", "Illustrazioni:", 250}, {"txtAnnotazioni", "Annotazioni a penna:", 250},
    {"txtFormato", "Formato:", 50},             {"txtStato", "Stato conservazione:", 50},
    {"txtCollocazione", "Collocazione:", 120},  {"txtGiudizio", "Giudizio:", 250},
    {"txtNote", nullptr, 250},
};

// Backgrounds are the panel, the boxes drawn on it, the picture area and its button strip, plus
// seven control boxes.
QStringList kSfondi()
{
    QStringList nomi{"panContainer", "shpContainer", "shpSezione01", "shpSfondo", "shpFoto", "imgFoto",
                     "bkgPulsantiFoto", "bkgMancante", "sfoMancante"};
    // arg with width 2 and fill '0' turns 1 into "01", giving shpControlli01 through
    // shpControlli07.
    for (int k = 1; k <= 7; ++k)
        nomi << QStringLiteral("shpControlli%1").arg(k, 2, 10, QLatin1Char('0'));
    return nomi;
}

using Verifica = std::function<void(QWidget *dialogo, TfrmDocumenti *editor)>;

} // namespace

// Registers the std::function type so a QTest data column can carry a per-row check of the opened
// window.
Q_DECLARE_METATYPE(Verifica)

class TestDocumenti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void statoAllaCreazione();
    void campi_data();
    void campi();
    void oltreLaLunghezzaMassima();
    void ordineInvioETab();
    void suggerimenti_data();
    void suggerimenti();
    void sfondiSvuotanoLaRigaDiStato_data();
    void sfondiSvuotanoLaRigaDiStato();
    void ogniAperturaPulisce();
    void chiusuraTornaAllAvvio_data();
    void chiusuraTornaAllAvvio();
    void comandiApronoLeFinestre_data();
    void comandiApronoLeFinestre();
    void comandiDellaFoto();
    void disposizione();
    void pannelloCentrato();

private:
    // Shows the editor unmaximised at its design size, for tests that move the pointer over
    // controls.
    void aDimensioneDiProgetto();

    // Owns the program that the editor belongs to; reset in cleanupTestCase.
    std::unique_ptr<EditoreDiProva> m_programma;
    // Not owned: the window that frmDocumenti returns for this program, shared by all tests.
    TfrmDocumenti *m_editor = nullptr;
};

void TestDocumenti::initTestCase()
{
    m_programma = std::make_unique<EditoreDiProva>();
    // Taken once; every test reuses this window, so a test that needs a clean state has to create
    // it.
    m_editor = frmDocumenti();
}

void TestDocumenti::cleanupTestCase()
{
    m_programma.reset();
}

// The offscreen screen is smaller than the editor: a maximised window would
// cut the panel, and a pointer over its edge would be off the window.
void TestDocumenti::aDimensioneDiProgetto()
{
    // The design size, grown by the menu bar's height.
    const QSize progetto(1016, 713 + m_editor->findChild<QMenuBar *>()->sizeHint().height());
    // Skipped when the window is already shown at this size, so repeated calls cost nothing.
    if (m_editor->size() == progetto && m_editor->isVisible())
        return;
    m_editor->showNormal();
    m_editor->resize(progetto);
    // QTRY_COMPARE keeps processing events until the new size takes effect, instead of assuming
    // resize applies at once.
    QTRY_COMPARE(m_editor->size(), progetto);
}

// Before it is ever shown, as start-up leaves it.
void TestDocumenti::statoAllaCreazione()
{
    // QtTest runs slots in declaration order, so this runs before any other test has shown the
    // editor.
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(barraStato(m_editor)->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(nomeMostrato(m_editor), QStringLiteral("Nome documento"));
    QCOMPARE(casellaDaCompletare(m_editor)->text(), QStringLiteral("Da completare"));
    // These labels and the blank picture exist but start hidden; the name passed to QVERIFY2
    // identifies any that fails the check.
    for (const char *nome : {"lblFile", "lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03",
                             "imgBianco"})
        QVERIFY2(controlloEditore(nome) && controlloEditore(nome)->isHidden(), nome);
    QCOMPARE(fotoEditore(m_editor)->size(), QSize(307, 409));
    QCOMPARE(m_editor->fotoSegnaposto().size(), QSize(307, 409));
    // The placeholder is opaque, with no alpha channel.
    QVERIFY(!m_editor->fotoSegnaposto().hasAlphaChannel());
}

void TestDocumenti::campi_data()
{
    QTest::addColumn<int>("k");
    // One row per descriptive field, named after it; the notes field is among them and uses the
    // imgNote branch below.
    for (int k = 0; k < kCampiDescrittivi; ++k)
        QTest::newRow(kCampi[k].nome) << k;
}

void TestDocumenti::campi()
{
    QFETCH(int, k);
    const CampoAtteso &atteso = kCampi[k];
    QLineEdit *campo = campoEditore(atteso.nome);
    QVERIFY(campo);
    // The Campo index must give the same widget as the field's position in kCampi, so the table's
    // order matches the editor's order.
    QCOMPARE(m_editor->campo(Campo(k)), campo);
    QCOMPARE(campo->maxLength(), atteso.lunghezza);
    QCOMPARE(campo->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(campo->font().pointSize(), 12);
    QVERIFY(campo->font().bold());

    // The caption sits right above its field.
    QWidget *didascalia = controlloEditore(atteso.didascalia ? qPrintable(nomeDidascalia(k)) : "imgNote");
    QVERIFY(didascalia);
    if (atteso.didascalia) {
        QCOMPARE(qobject_cast<QLabel *>(didascalia)->text(), QString::fromUtf8(atteso.didascalia));
        QVERIFY(didascalia->geometry().bottom() < campo->geometry().top());
        // The caption is above its field with a gap of at most 4 pixels, and aligned with the
        // field's left edge.
        QVERIFY(campo->geometry().top() - didascalia->geometry().bottom() <= 4);
        QCOMPARE(didascalia->x(), campo->x());
    } else {
        // imgNote sits left of the notes field, its centre within 3 pixels of the field's centre
        // height.
        QVERIFY(didascalia->geometry().right() < campo->geometry().left());
        QVERIFY(qAbs(didascalia->geometry().center().y() - campo->geometry().center().y()) <= 3);
    }
}

void TestDocumenti::oltreLaLunghezzaMassima()
{
    // Opens the editor on the archive Prova in the program's folder.
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    QLineEdit *titolo = campoEditore("txtTitolo");
    // 121 characters typed into a 120-character field: the field refuses the last one as it is
    // typed.
    QTest::keyClicks(titolo, QString(121, QLatin1Char('a')));
    QCOMPARE(titolo->text(), QString(120, QLatin1Char('a')));
    QLineEdit *codice = campoEditore("txtCodice");
    // Twenty digits and then an X: only the 20 digits fit.
    QTest::keyClicks(codice, QStringLiteral("12345678901234567890X"));
    QCOMPARE(codice->text(), QStringLiteral("12345678901234567890"));
}

void TestDocumenti::ordineInvioETab()
{
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    RegistroMessaggi messaggi;
    // Enter walks the fields in record order and leads from the notes back to
    // the title, never to the check box; it saves nothing.
    QVERIFY(campoEditore("txtTitolo")->hasFocus());
    // Starting on the title, kCampiDescrittivi Enter presses visit each following field and wrap
    // around. On the last press, k % kCampiDescrittivi is 0, so focus is back on the title.
    for (int k = 1; k <= kCampiDescrittivi; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const char *atteso = kCampi[k % kCampiDescrittivi].nome;
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(atteso));
    }
    // The message log stays empty, so Enter raises no save prompt or any other box.
    QVERIFY(messaggi.testi().isEmpty());

    // Tab follows the same order and then reaches the check box.
    for (int k = 1; k < kCampiDescrittivi; ++k) {
        // kCampiDescrittivi - 1 Tab presses from the title reach the notes field; one more lands
        // on the check box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(kCampi[k].nome));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(casellaDaCompletare(m_editor)));
}

void TestDocumenti::suggerimenti_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("testo");

    // Each command's object name with the exact status-line text it must show when the pointer is
    // over it.
    const char *righe[][2] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdFile", "Allega file alla scheda."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda."},
        {"cmdStampa", "Stampa la scheda."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"cmdDaCompletare", "Visualizza l'elenco delle pagine del documento da completare."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Excel."},
        {"cmdSlideshow", "Esegui lo slide show delle pagine scansionate del documento."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"btnCaricaFoto", "Carica una foto esistente."},
        {"btnSalvaFoto", "Salva la foto su disco."},
        {"btnCancFoto", "Cancella la foto."},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
        {"chkDaCompletare",
         "Spunta questa casella per indicare che la pagina del documento deve essere ancora completata."},
    };
    for (const auto &r : righe)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
}

void TestDocumenti::suggerimenti()
{
    QFETCH(QString, comando);
    QFETCH(QString, testo);
    // The design size keeps every control on screen, so the pointer can reach it.
    aDimensioneDiProgetto();
    QWidget *w = m_editor->findChild<QWidget *>(comando);
    QVERIFY(w);
    QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
    // A marker text is set first, so a command that shows no hint leaves 'prima' and the
    // comparison fails.
    barraStato(m_editor)->setText(QStringLiteral("prima"));
    muoviPuntatore(w);
    QCOMPARE(barraStato(m_editor)->text(), testo);
    // Text fields and captions have no hint: the last one stays.
    muoviPuntatore(campoEditore("txtAutore"));
    muoviPuntatore(controlloEditore("lblCampo001"));
    QCOMPARE(barraStato(m_editor)->text(), testo);
}

void TestDocumenti::sfondiSvuotanoLaRigaDiStato_data()
{
    QTest::addColumn<QString>("sfondo");
    for (const QString &nome : kSfondi())
        QTest::newRow(qPrintable(nome)) << nome;
    // The window itself is one more background, matched by its own objectName in the test.
    QTest::newRow("la finestra") << QStringLiteral("frmDocumenti");
}

void TestDocumenti::sfondiSvuotanoLaRigaDiStato()
{
    QFETCH(QString, sfondo);
    aDimensioneDiProgetto();
    QWidget *w = sfondo == m_editor->objectName() ? m_editor : m_editor->findChild<QWidget *>(sfondo);
    QVERIFY(w);
    // Hovering cmdSalva first puts a hint on the status line, so its clearing can be seen.
    muoviPuntatore(controlloEditore("cmdSalva"));
    QCOMPARE(barraStato(m_editor)->text(), QStringLiteral("Salva la scheda in archivio."));
    // A point of the element that no control covers.
    QPoint punto(2, 2);
    // The panel and the window need their own uncovered points; the point 2,2 serves every other
    // element.
    if (sfondo == QLatin1String("panContainer"))
        punto = QPoint(500, 645);
    else if (sfondo == QLatin1String("frmDocumenti")) // under the menu bar
        punto = QPoint(1, m_editor->findChild<QMenuBar *>()->height() + 1);
    muoviPuntatore(w, punto);
    // Hovering any background leaves the status line empty.
    QCOMPARE(barraStato(m_editor)->text(), QString());
}

void TestDocumenti::ogniAperturaPulisce()
{
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    // Shows record 4 of four numbered records, so there is a position on screen to clear.
    m_editor->MostraScheda(schedeNumerate(4).at(3), 4);
    // Every field, the check box, one attachment name, one description, the picture and the focus
    // are changed, so the reopen can show each of them reset.
    for (int k = 0; k < kCampiDescrittivi; ++k)
        m_editor->campo(Campo(k))->setText(QStringLiteral("x"));
    casellaDaCompletare(m_editor)->setChecked(true);
    impostaAllegatoEditore(m_editor, 2, QStringLiteral("f"), QString());
    impostaAllegatoEditore(m_editor, 0, QString(), QStringLiteral("d"));
    m_editor->impostaFoto(tinta(QSize(8, 8), Qt::red));
    campoEditore("txtLingua")->setFocus();
    {
        RegistroMessaggi messaggi; // whether to save first: No
        clicca(controlloEditore("cmdEsci"));
        QCOMPARE(messaggi.testi(), QStringList{QStringLiteral("Salvare le modifiche alla scheda corrente?")});
    }
    QVERIFY(!m_editor->isVisible());

    // Reopened on a different archive, so the displayed name and the archive path must change too.
    apriEditore(m_programma->cartella(), QStringLiteral("Altro"));
    for (int k = 0; k < kCampiDescrittivi; ++k)
        QCOMPARE(m_editor->campo(Campo(k))->text(), QString());
    QVERIFY(!casellaDaCompletare(m_editor)->isChecked());
    QCOMPARE(m_editor->allegati().nomi[2], QString());
    QCOMPARE(m_editor->allegati().descrizioni[0], QString());
    // No record position is shown for the freshly opened archive.
    QCOMPARE(posizioneMostrata(m_editor), QString());
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    // Focus goes back to the title even though txtLingua held it on leaving.
    QVERIFY(campoEditore("txtTitolo")->hasFocus());
    QCOMPARE(nomeMostrato(m_editor), QStringLiteral("Altro"));
    // The archive path is the given name with .kpx, inside the program's folder.
    QCOMPARE(m_editor->percorsoArchivio(), m_programma->percorso(QStringLiteral("Altro.kpx")));
}

void TestDocumenti::chiusuraTornaAllAvvio_data()
{
    QTest::addColumn<bool>("casellaChiusura");
    QTest::newRow("cmdEsci") << false;
    QTest::newRow("casella di chiusura") << true;
}

void TestDocumenti::chiusuraTornaAllAvvio()
{
    QFETCH(bool, casellaChiusura);
    // Hidden first, so the visibility check below proves that closing the editor shows the start
    // window again.
    frmAvvio()->hide();
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    campoEditore("txtTitolo")->setText(QStringLiteral("non salvato"));
    RegistroMessaggi messaggi;
    // The window's close box and cmdEsci must take the same path: prompt, hide, then back to
    // start-up.
    if (casellaChiusura)
        m_editor->close();
    else
        clicca(controlloEditore("cmdEsci"));
    // Asked whether to save first; No leaves the text unsaved.
    QCOMPARE(messaggi.testi(), QStringList{QStringLiteral("Salvare le modifiche alla scheda corrente?")});
    QVERIFY(!m_editor->isVisible());
    QVERIFY(frmAvvio()->isVisible());
    // Closing the editor returns to start-up without ending the program.
    QCOMPARE(m_programma->terminazioni(), 0);
    // With No answered, nothing is saved and the archive file is never created.
    QVERIFY(!QFileInfo::exists(m_programma->archivio()));
    // Hidden again, so later tests do not find the start window showing.
    frmAvvio()->hide();
}

void TestDocumenti::comandiApronoLeFinestre_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("classe");
    // A per-row check, run on the opened window while it is still up.
    QTest::addColumn<Verifica>("verifica");

    // For rows with nothing to check beyond class, parent and modality.
    const Verifica nulla = [](QWidget *, TfrmDocumenti *) {};
    QTest::newRow("trova") << "cmdTrova" << "TfrmTrovaPagine" << Verifica([](QWidget *d, TfrmDocumenti *) {
        // The search window receives "documenti" in lblMemory.
        QCOMPARE(static_cast<TfrmTrovaPagine *>(d)->lblMemory->text(), QStringLiteral("documenti"));
    });
    QTest::newRow("allegati") << "cmdFile" << "TfrmAllegaCartella" << Verifica([](QWidget *d, TfrmDocumenti *e) {
        auto *f = static_cast<TfrmAllegaCartella *>(d);
        QCOMPARE(f->lblMemory->text(), QStringLiteral("documenti"));
        ValoriAllegati attesi;
        // Slots 0 and 2 are filled by the test and slot 1 is left empty, so the dialog must get
        // all three positions with the gap kept in place.
        attesi.nomi = {QStringLiteral("a.pdf"), QString(), QStringLiteral("c.txt")};
        attesi.descrizioni = {QStringLiteral("prima"), QString(), QStringLiteral("terza")};
        QCOMPARE(f->valori(), attesi);
        // While the dialog is open, the editor still holds its own attachments.
        QCOMPARE(e->allegati().nomi[0], QStringLiteral("a.pdf"));
    });
    QTest::newRow("anteprima") << "cmdAnteprima" << "TfrmAnteprimaPagina" << nulla;
    QTest::newRow("stampa") << "cmdStampa" << "TfrmStampaPagina" << nulla;
    QTest::newRow("da completare") << "cmdDaCompletare" << "TfrmRiepDaCompletare" << nulla;
    QTest::newRow("esporta") << "cmdEsporta" << "TfrmExpDocumenti" << nulla;
    QTest::newRow("slideshow") << "cmdSlideshow" << "TfrmSlideshow_Documenti" << nulla;
    QTest::newRow("guida") << "cmdGuida" << "TfrmGuida" << nulla;
    QTest::newRow("zoom") << "btnZoomFoto" << "TfrmZoom" << Verifica([](QWidget *d, TfrmDocumenti *e) {
        // The zoom window shows the same picture as the editor.
        QCOMPARE(static_cast<TfrmZoom *>(d)->imgFoto->immagine(), e->foto());
    });
}

// Each command opens a fresh window of its kind, owned by the editor and
// modal, hands it what it needs, and the window is gone when it closes.
void TestDocumenti::comandiApronoLeFinestre()
{
    QFETCH(QString, comando);
    QFETCH(QString, classe);
    QFETCH(Verifica, verifica);
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    // Every row gets the same attachments and picture, so each per-row check has something to
    // compare.
    impostaAllegatoEditore(m_editor, 0, QStringLiteral("a.pdf"), QStringLiteral("prima"));
    impostaAllegatoEditore(m_editor, 2, QStringLiteral("c.txt"), QStringLiteral("terza"));
    m_editor->impostaFoto(tinta(QSize(30, 20), Qt::red));

    RegistroMessaggi messaggi;
    // QPointer turns null when the window is deleted, which shows that closing destroyed it.
    QPointer<QWidget> aperta;
    bool eseguita = false;
    azzeraModaleMancata();
    // Runs when the command's window appears as a modal: it checks class, parent, modality and the
    // row's own check, then rejects it so the command returns.
    allaProssimaModale([&](QWidget *m) {
        aperta = m;
        eseguita = true;
        QCOMPARE(QString::fromLatin1(m->metaObject()->className()), classe);
        QCOMPARE(m->parentWidget(), static_cast<QWidget *>(m_editor));
        QVERIFY(m->isModal());
        verifica(m, m_editor);
        static_cast<QDialog *>(m)->reject();
    });
    clicca(m_editor->findChild<QWidget *>(comando));
    QVERIFY(!modaleMancata());
    QVERIFY(eseguita);
    // The window is deleted, not just hidden, and no dialog is left as a child of the editor.
    QVERIFY(aperta.isNull());
    QVERIFY(m_editor->findChildren<QDialog *>().isEmpty());
    QVERIFY(m_editor->isVisible());
    // Cancelling any of the windows leaves the attachment the test set.
    QCOMPARE(m_editor->allegati().nomi[0], QStringLiteral("a.pdf"));
}

// The scan buttons change only the picture on screen.
void TestDocumenti::comandiDellaFoto()
{
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    const QString bmp = m_programma->percorso(QStringLiteral("foglio.bmp"));
    // A 40 x 50 blue bitmap, a size unlike the placeholder's, so the loaded picture can be told
    // apart by size.
    QVERIFY(scriviFile(bmp, codifica(tinta(QSize(40, 50), Qt::blue), "BMP")));
    RispostaFile risposte;
    // One answer object serves both dialogs: the load reads this path, and the save writes the
    // next one queued.
    risposte.rispondi(bmp);
    clicca(controlloEditore("btnCaricaFoto"));
    QCOMPARE(m_editor->foto().size(), QSize(40, 50));

    const QString copia = m_programma->percorso(QStringLiteral("copia.jpg"));
    risposte.rispondi(copia);
    clicca(controlloEditore("btnSalvaFoto"));
    QCOMPARE(formatoDelFile(copia), QByteArray("jpeg"));
    // Saving a copy leaves the picture on screen unchanged.
    QCOMPARE(m_editor->foto().size(), QSize(40, 50));

    clicca(controlloEditore("btnCancFoto"));
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    // No scan file for record 1 has been written by any of the three buttons.
    QVERIFY(!QFileInfo::exists(m_programma->scansione(1)));
}

// Nothing the user reads or clicks hides another, and everything lies
// on the panel; each command sits on its box.
void TestDocumenti::disposizione()
{
    QWidget *pannello = controlloEditore("panContainer");
    QVERIFY(pannello);
    // The panel keeps its fixed design size of 996 x 692.
    QCOMPARE(pannello->size(), QSize(996, 692));
    const QStringList sfondi = kSfondi();
    QList<QWidget *> controlli;
    QList<QWidget *> riquadri;
    // Only direct children of the panel that are shown and have a non-empty size are checked; the
    // rest are skipped.
    for (QObject *o : pannello->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isHidden() || w->size().isEmpty())
            continue;
        QVERIFY2(pannello->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // Background names become boxes, except imgFoto, which is treated as a control so that
        // nothing may overlap it.
        if (sfondi.contains(w->objectName()) && w->objectName() != QLatin1String("imgFoto"))
            riquadri.append(w);
        else
            controlli.append(w);
    }
    // Requires a real set of controls, so the overlap checks cannot pass on an almost empty list.
    QVERIFY(controlli.size() > 50);
    // Each pair is compared once: n controls give n(n-1)/2 checks, for example 55 for 11 controls.
    for (int i = 0; i < controlli.size(); ++i) {
        for (int j = i + 1; j < controlli.size(); ++j) {
            const QString coppia = controlli[i]->objectName() + QLatin1Char('/') + controlli[j]->objectName();
            QVERIFY2(!controlli[i]->geometry().intersects(controlli[j]->geometry()), qPrintable(coppia));
        }
    }
    // Every control but the status line lies wholly on one box that holds it.
    for (QWidget *c : controlli) {
        // The status line panInfo is the only control not required to lie on a box.
        if (c->objectName() == QLatin1String("panInfo"))
            continue;
        bool sopra = false;
        for (QWidget *r : riquadri) {
            // shpContainer encloses everything, so it would accept every control; it is excluded
            // to require a smaller box.
            if (r->objectName() != QLatin1String("shpContainer") && r->geometry().contains(c->geometry()))
                sopra = true;
        }
        QVERIFY2(sopra, qPrintable(c->objectName()));
    }
    // The picture widget lies inside its frame, shpFoto.
    QVERIFY(controlloEditore("shpFoto")->geometry().contains(fotoEditore(m_editor)->geometry()));
}

void TestDocumenti::pannelloCentrato()
{
    apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    QWidget *pannello = controlloEditore("panContainer");
    // Unmaximised so that resize takes effect; set back to maximised at the end for the tests that
    // follow.
    m_editor->setWindowState(Qt::WindowNoState);
    // Centred in the window under the menu bar.
    const int barra = m_editor->findChild<QMenuBar *>()->sizeHint().height();
    // Checks the design size, where the panel fills the area, and a larger size, where it must sit
    // centred with space around it.
    for (const QSize &dimensione : {QSize(1016, 713 + barra), QSize(1500, 1000)}) {
        m_editor->resize(dimensione);
        QTRY_COMPARE(m_editor->size(), dimensione);
        // The area below the menu bar: at the design size with bar height b this is 1016 x 713,
        // and the panel's centre must match its centre within a pixel.
        const QRect sotto = m_editor->rect().adjusted(0, barra, 0, 0);
        // QTRY keeps processing events until the panel has been moved after the resize.
        QTRY_VERIFY(qAbs(pannello->geometry().center().x() - sotto.center().x()) <= 1);
        QVERIFY(qAbs(pannello->geometry().center().y() - sotto.center().y()) <= 1);
    }
    m_editor->setWindowState(Qt::WindowMaximized);
}

QTEST_MAIN(TestDocumenti)
#include "tst_documenti.moc"
