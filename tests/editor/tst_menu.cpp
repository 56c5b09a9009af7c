/*
 * Tests the documents editor's menu bar. Each entry must sit in its menu, show its key, and have
 * that key named in the help text. Entries for picture commands must follow the command's enabled
 * state and tooltip, no key sequence may be bound twice, and the window must grow by the bar's
 * height. A command that replaces a changed screen must first ask whether to save. The helpers
 * find the bar by object name and look up entries by their displayed text. Entries that open a
 * modal window are driven by a handler queued with allaProssimaModale before the entry is
 * triggered. One EditoreDiProva is created for the whole run, and each test takes its editor from
 * riapri().
 */
#include "app/vistaimmagine.h"
#include "document/documentoarchivio.h"
#include "editor/comandidocumenti.h"
#include "editor/frmdocumenti.h"
#include "home/testiguida.h"
#include "ocr/indicetesti.h"
#include "search/frmcercatesto.h"
#include "search/finestrariepilogo.h"

#include "support/documenti_supporto.h"
#include "support/ricerca_supporto.h"
#include "support/supporto.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Message expected when a save is refused because the title field is empty; domanda requires it
// exactly when Yes was answered with the title cleared.
const QString kSenzaTitolo =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il titolo della pagina.");
// Text typed into the description field to mark the screen as changed, later compared with what
// the archive file holds for record 2.
const QString kModificata = QStringLiteral("Modificata a mano");
// The save question; domanda counts how often it was shown and checks that it offered Yes, No and
// Cancel.
const QString kDomanda = QStringLiteral("Salvare le modifiche alla scheda corrente?");

// Looks the bar up by object name and returns null if the editor has none; the helpers below use
// the result directly, so they rely on the bar being there.
QMenuBar *barraMenu(TfrmDocumenti *editor)
{
    return editor->findChild<QMenuBar *>(QStringLiteral("mnuDocumenti"));
}

QMenu *menuDellaBarra(TfrmDocumenti *editor, const QString &titolo)
{
    // A top-level entry matches when it owns a menu and its text, with the '&' accelerator markers
    // removed, equals titolo; for example "&Archivio" matches "Archivio". Returns null when no
    // menu matches.
    for (QAction *a : barraMenu(editor)->actions())
        if (a->menu() && a->text().remove(u'&') == titolo)
            return a->menu();
    return nullptr;
}

// The entry of the bar with this text, in whichever menu.
QAction *voce(TfrmDocumenti *editor, const QString &testo, QString *menu = nullptr)
{
    // Searches one level deep only: the bar's entries that own a menu, then that menu's own
    // entries. Submenus are not searched. The first match in bar order is returned.
    for (QAction *m : barraMenu(editor)->actions()) {
        if (!m->menu())
            continue;
        for (QAction *a : m->menu()->actions()) {
            // Entry texts are compared exactly, ellipsis and accents included, with no '&'
            // stripping.
            if (a->text() == testo) {
                // The menu's title, without '&', is written only when an entry is found.
                if (menu)
                    *menu = m->text().remove(u'&');
                return a;
            }
        }
    }
    return nullptr;
}

void premiVoce(TfrmDocumenti *editor, const char *testo)
{
    QAction *a = voce(editor, QString::fromUtf8(testo));
    // On a missing entry QVERIFY2 records the failure and returns from this helper, not from the
    // calling test.
    QVERIFY2(a, testo);
    a->trigger();
}

// A record chosen in the list window a menu entry opens.
void scegliDaElenco(TfrmDocumenti *editor, const char *testo, int posizione)
{
    // Queued before the entry is triggered because the list window is modal: the handler runs once
    // it opens, picks the record at posizione and rejects the window. The tests then expect the
    // editor to show that record even though the window was rejected.
    allaProssimaModale([posizione](QWidget *m) {
        auto *elenco = qobject_cast<FinestraRiepilogo *>(m);
        QVERIFY(elenco);
        elenco->scegliScheda(posizione);
        elenco->reject();
    });
    premiVoce(editor, testo);
    // Fails if the queued handler never ran, that is, if the entry opened no modal window.
    QVERIFY(!modaleMancata());
}

// Record 3 found by a word of its page's text and opened from the list.
void scegliNelTesto(TfrmDocumenti *editor)
{
    allaProssimaModale([](QWidget *m) {
        auto *cerca = qobject_cast<TfrmCercaTesto *>(m);
        QVERIFY(cerca);
        // In domanda only page 3 of the archive is indexed with this word, so exactly one hit is
        // expected.
        cerca->txtParole->setText(QStringLiteral("tempesta"));
        QTest::mouseClick(cerca->btnCerca, Qt::LeftButton);
        QCOMPARE(cerca->lstRecords->count(), 1);
        const QRect r = cerca->lstRecords->visualItemRect(cerca->lstRecords->item(0));
        // A click on the item's centre selects it, and the double click on the same point opens it
        // in the editor.
        QTest::mouseClick(cerca->lstRecords->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(cerca->lstRecords->viewport(), Qt::LeftButton, {}, r.center());
    });
    premiVoce(editor, "Cerca nel testo delle pagine...");
    QVERIFY(!modaleMancata());
}

// Reads the description of the stored record at posizione through a separate DocumentoArchivio, so
// the check sees the file rather than the screen.
QString descrizioneArchiviata(const EditoreDiProva &programma, int posizione)
{
    DocumentoArchivio documento(programma.cartella());
    documento.apri(programma.archivio(), QStringLiteral("Prova"));
    return leggiCampo(documento.leggiScheda(posizione), Campo::Descrizione);
}

// What the screen shows once a command replaced it.
struct Schermo {
    // Text of the position label; empty when a new record is on screen.
    QString posizione;
    // Archive name the editor shows, "Altro" only after the other archive was opened.
    QString nome;
    // False only for Esci, whose window is expected to be hidden.
    bool visibile = true;
};

} // namespace

// The editor's menu bar, its keys and tooltips, and the question before a
// changed screen is replaced.
class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after every test function, so a modal window left open by a failed handler is closed
    // before the next test.
    void cleanup() { chiudiModali(); }
    void voci_data();
    void voci();
    void ogniComandoNelMenu();
    void nessunTastoDoppio();
    void finestraCresceDellaBarra();
    void tastiAprono_data();
    void tastiAprono();
    void domanda_data();
    void domanda();

private:
    // Shared by all tests for the whole run; riapri() gives the editor each test works on.
    std::unique_ptr<EditoreDiProva> m_programma;
};

void TestMenu::initTestCase()
{
    m_programma = std::make_unique<EditoreDiProva>();
}

void TestMenu::cleanupTestCase()
{
    m_programma.reset();
}

void TestMenu::voci_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("comando"); // the picture command or the window's action behind it
    QTest::addColumn<QString>("tasti"); // as the menu shows it; empty for none

    // Each row is named after the entry's text. Texts are read as UTF-8 because some, such as
    // "Acquisisci più pagine...", hold accented letters, while menu and command names are Latin-1.
    const auto riga = [](const char *menu, const char *testo, const char *comando, const QString &tasti) {
        QTest::newRow(testo) << QString::fromLatin1(menu) << QString::fromUtf8(testo) << QString::fromLatin1(comando)
                             << tasti;
    };
    // A null QString for entries without a key; it compares equal to the empty NativeText of an
    // action with no shortcut.
    const QString nessuno;
    riga("Archivio", "Nuova scheda", "cmdNuovo", QStringLiteral("Ctrl+N"));
    riga("Archivio", "Duplica scheda", "cmdDuplica", nessuno);
    riga("Archivio", "Salva scheda", "cmdSalva", QStringLiteral("Ctrl+S"));
    riga("Archivio", "Allega file", "cmdFile", nessuno);
    riga("Archivio", "Anteprima di stampa", "cmdAnteprima", nessuno);
    riga("Archivio", "Stampa", "cmdStampa", QStringLiteral("Ctrl+P"));
    riga("Archivio", "Esporta in Excel", "cmdEsporta", nessuno);
    // Key names are the ones the translated toolkit prints, such as "Maiusc" for Shift and arrows
    // for the page keys below.
    riga("Archivio", "Esporta PDF ricercabile...", "actEsportaPdf", QStringLiteral("Ctrl+Maiusc+E"));
    riga("Archivio", "Esci", "cmdEsci", nessuno);
    riga("Pagina", "Carica foto", "btnCaricaFoto", nessuno);
    riga("Pagina", "Salva foto", "btnSalvaFoto", nessuno);
    riga("Pagina", "Cancella foto", "btnCancFoto", nessuno);
    riga("Pagina", "Zoom foto", "btnZoomFoto", nessuno);
    riga("Pagina", "Acquisisci dallo scanner...", "actAcquisisci", QStringLiteral("Ctrl+Maiusc+A"));
    riga("Pagina", "Acquisisci più pagine...", "actAcquisisciPagine", QStringLiteral("Ctrl+Maiusc+P"));
    riga("Pagina", "Importa pagine da file...", "actImportaPagine", QStringLiteral("Ctrl+Maiusc+I"));
    riga("Pagina", "Riconosci il testo della pagina", "actRiconosciTesto", QStringLiteral("Ctrl+R"));
    riga("Pagina", "Riconosci il testo di tutte le pagine dell'archivio", "actRiconosciArchivio",
         QStringLiteral("Ctrl+Maiusc+R"));
    riga("Pagina", "Slide show", "cmdSlideshow", nessuno);
    riga("Cerca", "Trova scheda", "cmdTrova", QStringLiteral("Ctrl+F"));
    riga("Cerca", "Pagine da completare", "cmdDaCompletare", nessuno);
    riga("Cerca", "Cerca nel testo delle pagine...", "actCercaNelTesto", QStringLiteral("Ctrl+Maiusc+F"));
    riga("Cerca", "Sfoglia le pagine...", "actSfoglia", QStringLiteral("Ctrl+Maiusc+G"));
    riga("Cerca", "Prima scheda", "cmdPrimo", nessuno);
    riga("Cerca", "Scheda precedente", "cmdIndietro", QStringLiteral("Pag\u2191"));
    riga("Cerca", "Scheda successiva", "cmdAvanti", QStringLiteral("Pag\u2193"));
    riga("Cerca", "Ultima scheda", "cmdUltimo", nessuno);
    riga("Aiuto", "Guida", "cmdGuida", QStringLiteral("F1"));
    riga("Aiuto", "Manuale", "actManuale", nessuno);
    riga("Aiuto", "Informazioni su Velmora", "actInformazioni", nessuno);
}

// Each entry in its menu with its key as the toolkit writes it, which the
// help writes the same way; a picture command's entry is enabled as the
// command is, and the command's tooltip gives its name and key.
void TestMenu::voci()
{
    QFETCH(QString, menu);
    QFETCH(QString, testo);
    QFETCH(QString, comando);
    QFETCH(QString, tasti);

    TfrmDocumenti *editor = m_programma->riapri();
    // Checks the menu itself first, so a renamed menu fails here rather than at the comparison of
    // where the entry was found.
    QVERIFY(menuDellaBarra(editor, menu));
    QString trovatoIn;
    QAction *a = voce(editor, testo, &trovatoIn);
    QVERIFY2(a, qPrintable(testo));
    // The entry must be in the listed menu, not just somewhere in the bar.
    QCOMPARE(trovatoIn, menu);
    QCOMPARE(a->shortcut().toString(QKeySequence::NativeText), tasti);
    // Every key shown in a menu must also be written, in the same spelling, in the help for the
    // documents topic.
    if (!tasti.isEmpty())
        QVERIFY2(testoUnito(ArgomentoGuida::Documenti).contains(tasti), qPrintable(tasti));

    // comando names either a VistaImmagine picture command or a QAction of the window; when no
    // picture has that name, the entry must be that very action.
    auto *pulsante = editor->findChild<VistaImmagine *>(comando);
    if (!pulsante) {
        // The window's own action, not a copy of it.
        QCOMPARE(editor->findChild<QAction *>(comando), a);
        return;
    }
    // With no key the tooltip is the entry text alone; otherwise it has the form "text (key)", for
    // example "Nuova scheda (Ctrl+N)".
    QCOMPARE(pulsante->toolTip(), tasti.isEmpty() ? testo : QStringLiteral("%1 (%2)").arg(testo, tasti));
    QVERIFY(a->isEnabled());
    // The picture is enabled again before the result is asserted, so a failure does not leave the
    // shared editor with a disabled command.
    pulsante->setEnabled(false);
    const bool spento = !a->isEnabled();
    pulsante->setEnabled(true);
    QVERIFY(spento);
    QVERIFY(a->isEnabled());
}

// Every picture command and every action of the window has its entry.
void TestMenu::ogniComandoNelMenu()
{
    TfrmDocumenti *editor = m_programma->riapri();
    QStringList mancanti;
    // Each command described by comandiDocumenti needs an entry with its text. Missing ones are
    // collected so that one comparison reports all of them at once.
    for (const DescrizioneComando &c : comandiDocumenti())
        if (!voce(editor, QString::fromUtf8(c.testo)))
            mancanti << QString::fromLatin1(c.nome);
    // Each action of the picture editor must be in the bar as the same object; a copy with equal
    // text does not pass.
    for (QAction *a : fotoEditore(editor)->actions())
        if (voce(editor, a->text()) != a)
            mancanti << a->objectName();
    QCOMPARE(mancanti, QStringList());
}

// No key of the window runs two commands: the toolkit would run neither.
void TestMenu::nessunTastoDoppio()
{
    TfrmDocumenti *editor = m_programma->riapri();
    // For each key sequence, the owners bound to it: actions listed by text, once per shortcut
    // they carry, and QShortcut objects by object name.
    QMap<QKeySequence, QStringList> perTasto;
    for (QAction *a : editor->findChildren<QAction *>())
        for (const QKeySequence &k : a->shortcuts())
            perTasto[k] << a->text();
    for (QShortcut *s : editor->findChildren<QShortcut *>())
        perTasto[s->key()] << s->objectName();
    QStringList doppi;
    // Any sequence with more than one owner is reported as "key: a, b"; comparing with an empty
    // list shows every clash at once.
    for (auto it = perTasto.cbegin(); it != perTasto.cend(); ++it)
        if (it.value().size() > 1)
            doppi << it.key().toString() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    QCOMPARE(doppi, QStringList());
    // The keys of the commands that had none before are among them.
    for (auto tasto : {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_F, QKeyCombination(Qt::Key_F1)})
        QVERIFY2(perTasto.contains(QKeySequence(tasto)), qPrintable(QKeySequence(tasto).toString()));
}

// The bar sits above the panel: a window of the design size plus the bar
// shows the panel where it always was under it.
void TestMenu::finestraCresceDellaBarra()
{
    // A window that is built but never shown must have the design size 1016×713 plus the bar's
    // hinted height.
    TfrmDocumenti nuovo(contestoDiProva());
    QMenuBar *barra = barraMenu(&nuovo);
    QVERIFY(barra);
    const int altezza = barra->sizeHint().height();
    QVERIFY(altezza > 0);
    // For example, a bar height of 24 gives 1016×737.
    QCOMPARE(nuovo.size(), QSize(1016, 713 + altezza));

    TfrmDocumenti *editor = m_programma->riapri();
    // The shared editor may be maximized; it is set to normal and resized, and QTRY waits for the
    // window system to apply the size.
    editor->setWindowState(Qt::WindowNoState);
    editor->resize(1016, 713 + altezza);
    QTRY_COMPARE(editor->size(), QSize(1016, 713 + altezza));
    QWidget *pannello = controlloEditore("panContainer");
    QTRY_COMPARE(barraMenu(editor)->geometry(), QRect(0, 0, 1016, altezza));
    // The panel keeps a 10-pixel margin on the left and below the bar, and its width is 1016 minus
    // 20.
    QCOMPARE(pannello->geometry(), QRect(QPoint(10, altezza + 10), QSize(996, 692)));
    // Restores the maximized state for the tests that follow on the shared editor.
    editor->setWindowState(Qt::WindowMaximized);
}

void TestMenu::tastiAprono_data()
{
    QTest::addColumn<QKeySequence>("tasti");
    QTest::addColumn<QString>("finestra"); // the window the key opens, empty for none
    QTest::addColumn<QString>("posizione"); // shown afterwards
    // Ctrl+N opens no window and leaves a new record, hence an empty position. The other keys open
    // a window that is rejected, so record 2 stays on screen.
    QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << QString() << QString();
    QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F) << "frmTrovaPagine"
                            << "2";
    QTest::newRow("Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P) << "frmStampaPagina"
                            << "2";
    QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "frmGuida"
                        << "2";
}

// The usual keys, pressed while typing in a field, run their commands.
void TestMenu::tastiAprono()
{
    QFETCH(QKeySequence, tasti);
    QFETCH(QString, finestra);
    QFETCH(QString, posizione);

    TfrmDocumenti *editor = m_programma->riapri();
    // Record 2 of 3 is on screen, so a key whose window is cancelled must leave the position at
    // "2".
    const QVector<TSchedaPagina> schede = schedeNumerate(3);
    QVERIFY(scriviArchivio(m_programma->archivio(), schede));
    editor->MostraScheda(schede.at(1), 2);
    QLineEdit *campo = campoEditore("txtDescrizione");
    // Focus in a line edit checks that the keys reach the window's commands instead of being taken
    // by the field.
    campo->setFocus();

    QString aperta;
    if (!finestra.isEmpty()) {
        // Queued only when a window is expected. It keeps the window's object name and rejects it;
        // the cast assumes the window is a QDialog.
        allaProssimaModale([&aperta](QWidget *m) {
            aperta = m->objectName();
            qobject_cast<QDialog *>(m)->reject();
        });
    }
    // The final check requires that no message box was shown at all, including the save question,
    // since nothing on screen was changed.
    RegistroMessaggi registro;
    // Sent to the field, not to the window, as a user typing there would.
    QTest::keySequence(campo, tasti);
    if (!finestra.isEmpty())
        QTRY_COMPARE(aperta, finestra);
    QVERIFY(!modaleMancata());
    QCOMPARE(posizioneMostrata(editor), posizione);
    QCOMPARE(registro.testi(), QStringList());
}

void TestMenu::domanda_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("modifica"); // "", "campo" or "foto"
    QTest::addColumn<int>("risposta"); // to the question, when asked
    QTest::addColumn<bool>("titolo"); // the title stays, so a save can succeed

    // All are menu entries except "altro archivio", which stands for opening another archive
    // through apriArchivio.
    const QStringList comandi{QStringLiteral("Scheda successiva"),
                              QStringLiteral("Scheda precedente"),
                              QStringLiteral("Prima scheda"),
                              QStringLiteral("Ultima scheda"),
                              QStringLiteral("Nuova scheda"),
                              QStringLiteral("Duplica scheda"),
                              QStringLiteral("Trova scheda"),
                              QStringLiteral("Pagine da completare"),
                              QStringLiteral("Esci"),
                              QStringLiteral("altro archivio"),
                              QStringLiteral("Cerca nel testo delle pagine...")};
    // Five rows for each command: unchanged; changed and answered Yes, No or Cancel; and Yes with
    // the title cleared. Eleven commands give 55 rows, and the picture rows bring the total to 58.
    for (const QString &c : comandi) {
        const QByteArray n = c.toUtf8();
        // The answer 0 is never used, since nothing is asked when nothing changed.
        QTest::newRow((n + ", nulla cambiato").constData()) << c << QString() << 0 << true;
        QTest::newRow((n + ", Sì").constData()) << c << "campo" << int(mrSi) << true;
        QTest::newRow((n + ", No").constData()) << c << "campo" << int(mrNo) << true;
        QTest::newRow((n + ", Annulla").constData()) << c << "campo" << int(mrAnnulla) << true;
        QTest::newRow((n + ", Sì senza titolo").constData()) << c << "campo" << int(mrSi) << false;
    }
    // A new picture is a change too, and Yes stores it.
    const QString avanti = QStringLiteral("Scheda successiva");
    // The picture change is tried with one command only.
    QTest::newRow("foto, Sì") << avanti << "foto" << int(mrSi) << true;
    QTest::newRow("foto, No") << avanti << "foto" << int(mrNo) << true;
    QTest::newRow("foto, Annulla") << avanti << "foto" << int(mrAnnulla) << true;
}

// Record 2 of 3 on screen, perhaps changed, then a command that replaces
// it: a changed screen is asked about first. Yes saves and goes on only if
// the save succeeded; No goes on; Cancel keeps the screen as it is.
void TestMenu::domanda()
{
    QFETCH(QString, comando);
    QFETCH(QString, modifica);
    QFETCH(int, risposta);
    QFETCH(bool, titolo);

    // The screen each command leads to when it goes ahead. Nuova and Duplica show a new record
    // with no position. The three list commands show record 3 because their helpers pick it. Esci
    // hides the window with record 2 still there. The other archive shows "Altro" with no
    // position.
    const QMap<QString, Schermo> attesi{
        {QStringLiteral("Scheda successiva"), {QStringLiteral("3"), QStringLiteral("Prova")}},
        {QStringLiteral("Scheda precedente"), {QStringLiteral("1"), QStringLiteral("Prova")}},
        {QStringLiteral("Prima scheda"), {QStringLiteral("1"), QStringLiteral("Prova")}},
        {QStringLiteral("Ultima scheda"), {QStringLiteral("3"), QStringLiteral("Prova")}},
        {QStringLiteral("Nuova scheda"), {QString(), QStringLiteral("Prova")}},
        {QStringLiteral("Duplica scheda"), {QString(), QStringLiteral("Prova")}},
        {QStringLiteral("Trova scheda"), {QStringLiteral("3"), QStringLiteral("Prova")}},
        {QStringLiteral("Pagine da completare"), {QStringLiteral("3"), QStringLiteral("Prova")}},
        {QStringLiteral("Esci"), {QStringLiteral("2"), QStringLiteral("Prova"), false}},
        {QStringLiteral("altro archivio"), {QString(), QStringLiteral("Altro")}},
        {QStringLiteral("Cerca nel testo delle pagine..."), {QStringLiteral("3"), QStringLiteral("Prova")}},
    };

    TfrmDocumenti *editor = m_programma->riapri();
    QVector<TSchedaPagina> schede = schedeNumerate(3);
    // Flagging record 3 makes it the one listed by Pagine da completare.
    impostaFlag(schede[2], true); // listed as to complete
    QVERIFY(scriviArchivio(m_programma->archivio(), schede));
    {
        // The index lives in its own scope so it is destroyed before the editor searches it.
        IndiceTesti indice(IndiceTesti::percorsoIn(m_programma->cartella()));
        // Only page 3 of Prova holds the word that scegliNelTesto searches for.
        QVERIFY(indice.scriviPagina(QStringLiteral("Prova"), 3, QStringLiteral("Il mare in tempesta."), "3"));
    }
    // Record 2 on screen; only the changes below make the save question due.
    editor->MostraScheda(schede.at(1), 2);
    if (modifica == QStringLiteral("campo"))
        campoEditore("txtDescrizione")->setText(kModificata);
    if (modifica == QStringLiteral("foto")) {
        QImage foto(40, 60, QImage::Format_RGB32);
        foto.fill(Qt::darkGreen);
        // A 40×60 picture, a size the test later looks for in the saved scan file.
        editor->impostaFoto(foto);
    }
    if (!titolo)
        campoEditore("txtTitolo")->clear();

    RegistroMessaggi registro;
    // The answer the message log gives when the save question is shown.
    registro.rispondi(risposta);
    // The list commands go through their windows, choosing record 3. Text search goes through the
    // search window, and the other archive is opened directly.
    if (comando == QStringLiteral("Trova scheda") || comando == QStringLiteral("Pagine da completare"))
        scegliDaElenco(editor, comando.toUtf8().constData(), 3);
    else if (comando == QStringLiteral("Cerca nel testo delle pagine..."))
        scegliNelTesto(editor);
    else if (comando == QStringLiteral("altro archivio"))
        editor->apriArchivio(m_programma->percorso(QStringLiteral("Altro.kpx")), QStringLiteral("Altro"));
    else
        premiVoce(editor, comando.toUtf8().constData());
    QVERIFY(!modaleMancata());

    const bool chiesta = !modifica.isEmpty();
    // The question must be shown exactly once when something changed and never otherwise, always
    // offering Yes, No and Cancel.
    QCOMPARE(registro.testi().count(kDomanda), chiesta ? 1 : 0);
    for (const RichiestaMessaggio &m : registro.messaggi())
        if (m.testo == kDomanda)
            QCOMPARE(m.pulsanti, PulsantiMessaggio::SiNoAnnulla);

    // Trace: Yes with the title cleared gives salvata false and avanti false, so record 2 stays on
    // screen and the refusal message is expected. Cancel also keeps it; No goes ahead without
    // saving.
    const bool salvata = chiesta && risposta == mrSi && titolo;
    const bool avanti = !chiesta || risposta == mrNo || salvata;
    QCOMPARE(registro.testi().contains(kSenzaTitolo), chiesta && risposta == mrSi && !titolo);
    // The stored description of record 2 holds the typed text only after a save of a field change;
    // in every other case it stays empty.
    QCOMPARE(descrizioneArchiviata(*m_programma, 2),
             salvata && modifica == QStringLiteral("campo") ? kModificata : QString());
    // A save writes the scan on screen, the placeholder when it has none.
    QCOMPARE(QFileInfo::exists(m_programma->scansione(2)), salvata);
    // Only a saved picture change gives a scan of 40×60; a save of a field change writes the
    // placeholder, which has another size.
    QCOMPARE(QImage(m_programma->scansione(2)).size() == QSize(40, 60), salvata && modifica == QStringLiteral("foto"));

    // When the command does not go ahead, record 2 of Prova must still be shown in a visible
    // window.
    const Schermo atteso = avanti ? attesi.value(comando) : Schermo{QStringLiteral("2"), QStringLiteral("Prova")};
    QCOMPARE(editor->isVisible(), atteso.visibile);
    QCOMPARE(posizioneMostrata(editor), atteso.posizione);
    QCOMPARE(nomeMostrato(editor), atteso.nome);
    // After Cancel or a refused save, the typed description is still on screen.
    if (!avanti && modifica == QStringLiteral("campo"))
        QCOMPARE(campoEditore("txtDescrizione")->text(), kModificata);
}

// The moc output is included because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
