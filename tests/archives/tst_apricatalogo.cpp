/*
 * Tests the archive list window, TfrmApriCatalogo. The window lists the ".kpx" files found
 * directly in a scratch program folder made by ProgrammaDiProva, and its buttons open the chosen
 * archive in the single editor frmDocumenti, go back to the launcher, or delete the file after a
 * question. RegistroMessaggi captures every message, so each question is answered without a box
 * and deletion goes ahead unless rispondi sets No. Each test fills the folder, opens the window
 * through apriElenco and acts by clicks or keys. It then checks the list, the labels, which
 * windows are visible, the disk and the page-text index.
 */
#include "app/vistaimmagine.h"
#include "archives/frmapricatalogo.h"
#include "editor/frmdocumenti.h"
#include "home/frmavvio.h"
#include "ocr/indicetesti.h"
#include "startup/finestre.h"

#include "support/documenti_supporto.h"
#include "support/accesso_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/supporto.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These exact texts are compared with what the registry recorded. kDomandaElimina takes the
// archive name without ".kpx" and keeps the raw "\r\n\r\n", since the recorded text is the one
// passed in, before any conversion for display.
const QString kElencoVuoto = QStringLiteral("Attenzione: l'elenco non contiene nessun documento.");
const QString kSelezionaApri = QStringLiteral(
    "Attenzione: selezionare il documento dall'elenco prima di premere il pulsante Apri archivio.");
const QString kSelezionaElimina = QStringLiteral(
    "Attenzione: selezionare dall'elenco il documento da eliminare prima di premere il pulsante del cestino.");
const QString kDomandaElimina =
    QStringLiteral("Si sta per eliminare il documento \"%1\". Si ricorda che il file eliminato non potrà essere "
                   "recuperato.\r\n\r\nSi conferma l'eliminazione del documento?");
const QString kEliminato = QStringLiteral("Il documento è stato eliminato con successo.");

// Each file is created empty. A name with a slash lands in a subfolder, as elencoDellaCartella
// relies on. A QVERIFY failure here returns from this helper only, but Qt Test still marks the
// test as failed.
void creaArchivi(const ProgrammaDiProva &programma, const QStringList &nomi)
{
    for (const QString &nome : nomi)
        QVERIFY(scriviFile(programma.percorso(nome), QByteArray()));
}

TfrmApriCatalogo *apriElenco()
{
    TfrmApriCatalogo *w = frmApriCatalogo();
    // frmPassword is hidden so that the finestreVisibili checks see the list window alone.
    reinterpret_cast<QWidget *>(frmPassword())->hide();
    // mostra is also how the tests reopen the window, and it rebuilds the list each time.
    w->mostra();
    return w;
}

QStringList voci(const QListWidget *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

void seleziona(QListWidget *lista, const QString &voce)
{
    // Exactly one exact match is required, so an entry such as "  a.kpx" cannot be taken for
    // "a.kpx".
    const QList<QListWidgetItem *> trovate = lista->findItems(voce, Qt::MatchExactly);
    QCOMPARE(trovate.size(), 1);
    lista->setCurrentItem(trovate.first());
    QVERIFY(trovate.first()->isSelected());
}

} // namespace

class TestApriCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void ordine_data();
    void ordine();
    void elencoDellaCartella();
    void elencoRifattoAOgniApertura();
    void elencoVuoto();
    void nessunaSelezione();
    void apertura_data();
    void apertura();
    void aperturaPoiAltroArchivio();
    void chiusuraTornaAlLauncher();
    void eliminazione();
    void eliminazioneNo();
    void eliminazioneConNomeConSpazi();
    void eliminazioneNonRiuscita();
    void eliminazioneDiUnCollegamento();
    void eliminazioneTogliTesti_data();
    void eliminazioneTogliTesti();
    void correnteComeScelta_data();
    void correnteComeScelta();
};

void TestApriCatalogo::ordine_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("atteso");
    // Case is folded only for ASCII letters. For example, "Alfa" and "alfa2" compare as equal up
    // to the '2', so the shorter name sorts first, and both come before "beta".
    QTest::newRow("lettere piegate") << QStringList{"beta.kpx", "Alfa.kpx", "alfa2.kpx"}
                                     << QStringList{"Alfa.kpx", "alfa2.kpx", "beta.kpx"};
    // '_' lies between 'Z' and 'a' in code order: only a to z fold.
    QTest::newRow("oltre le lettere") << QStringList{"_x.kpx", "b.kpx", "Zeta.kpx", "ab.kpx", "a.kpx"}
                                      << QStringList{"a.kpx", "ab.kpx", "b.kpx", "Zeta.kpx", "_x.kpx"};
    // After folding, "Nota 2.kpx" beats "nota.kpx" because a space (0x20) sorts below '.' (0x2E).
    // "nota.kpx" then comes before "nota.kpx.kpx" because it is a prefix of it.
    QTest::newRow("prefisso prima") << QStringList{"nota.kpx.kpx", "nota.kpx", "Nota 2.kpx"}
                                    << QStringList{"Nota 2.kpx", "nota.kpx", "nota.kpx.kpx"};
    // Accented letters are not folded: they sort by code, after every ASCII letter.
    QTest::newRow("accentate per codice") << QStringList{"\u00E8ra.kpx", "\u00C8ra.kpx", "zeta.kpx"}
                                          << QStringList{"zeta.kpx", "\u00C8ra.kpx", "\u00E8ra.kpx"};
}

void TestApriCatalogo::ordine()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, atteso);

    ProgrammaDiProva programma;
    creaArchivi(programma, file);
    TfrmApriCatalogo *w = apriElenco();
    // Straight after opening, the list has no selection, and the label counts the entries shown.
    QCOMPARE(voci(w->lstFiles), atteso);
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono stati creati %1 documenti.").arg(atteso.size()));
    QVERIFY(w->lstFiles->selectedItems().isEmpty());
}

// Only files matching "*.kpx" directly in the program folder are archives.
void TestApriCatalogo::elencoDellaCartella()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"uno.kpx", ".nascosto.kpx", "note.txt", "senza estensione", "kpx",
                            "Pagine_Documenti/uno_Foto_1.jpg", "sotto/due.kpx"});
    // A folder with a ".kpx" name is not listed; neither are "kpx", other extensions or files in
    // subfolders. A leading dot does not hide a file.
    QDir().mkpath(programma.percorso(QStringLiteral("cartella.kpx")));
    TfrmApriCatalogo *w = apriElenco();
    QCOMPARE(voci(w->lstFiles), (QStringList{".nascosto.kpx", "uno.kpx"}));
    QCOMPARE(w->lstFiles->font().family(), QStringLiteral("Courier New"));
}

void TestApriCatalogo::elencoRifattoAOgniApertura()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx"});
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("a.kpx"));
    // Cancel is pressed with a selection made, to show that a reopening drops it.
    clicca(w->btnAnnulla);

    creaArchivi(programma, {"b.kpx"});
    w->mostra();
    // The file added while the window was closed appears, and the count follows it.
    QCOMPARE(voci(w->lstFiles), (QStringList{"a.kpx", "b.kpx"}));
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono stati creati 2 documenti."));
    QVERIFY(w->lstFiles->selectedItems().isEmpty());
}

void TestApriCatalogo::elencoVuoto()
{
    ProgrammaDiProva programma;
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    QCOMPARE(w->lstFiles->count(), 0);
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono stati creati 0 documenti."));
    // With an empty list, both buttons give the same warning and the window stays the only one
    // visible.
    clicca(w->btnApri);
    clicca(w->btnElimina);
    QCOMPARE(messaggi.testi(), (QStringList{kElencoVuoto, kElencoVuoto}));
    QCOMPARE(messaggi.messaggi().at(0).tipo, TipoMessaggio::Avviso);
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmApriCatalogo")});
}

void TestApriCatalogo::nessunaSelezione()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx", "b.kpx"});
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    // Without a selection, each button gives its own warning. Nothing is deleted, and lblMemory
    // keeps "avvio".
    clicca(w->btnApri);
    clicca(w->btnElimina);
    QCOMPARE(messaggi.testi(), (QStringList{kSelezionaApri, kSelezionaElimina}));
    QCOMPARE(contenutoCartella(programma.cartella()), (QStringList{"a.kpx", "b.kpx"}));
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmApriCatalogo")});
    QCOMPARE(w->lblMemory->text(), QStringLiteral("avvio"));
}

void TestApriCatalogo::apertura_data()
{
    QTest::addColumn<bool>("doppioClic");
    QTest::newRow("Apri archivio") << false;
    QTest::newRow("double click on the archive") << true;
}

void TestApriCatalogo::apertura()
{
    QFETCH(bool, doppioClic);
    ProgrammaDiProva programma;
    creaArchivi(programma, {"Alfa.kpx", "Lettere 1920.kpx"});
    TfrmDocumenti *editor = frmDocumenti();
    // The editor is first given other content, so that the empty position checked below shows that
    // the opening replaced it.
    editor->MostraScheda(schedaVuota(), 7);
    TfrmApriCatalogo *w = apriElenco();
    if (doppioClic) {
        const QListWidgetItem *voce =
            w->lstFiles->findItems(QStringLiteral("Lettere 1920.kpx"), Qt::MatchExactly).value(0);
        QVERIFY(voce);
        const QPoint dove = w->lstFiles->visualItemRect(voce).center();
        // A single click selects the entry before the double click opens it, the way a user would
        // do it.
        QTest::mouseClick(w->lstFiles->viewport(), Qt::LeftButton, {}, dove);
        QTest::mouseDClick(w->lstFiles->viewport(), Qt::LeftButton, {}, dove);
    } else {
        seleziona(w->lstFiles, QStringLiteral("Lettere 1920.kpx"));
        clicca(w->btnApri);
    }

    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmDocumenti")});
    // The editor shows the file name without ".kpx" but keeps the full path.
    QCOMPARE(nomeMostrato(editor), QStringLiteral("Lettere 1920"));
    QCOMPARE(editor->percorsoArchivio(), programma.percorso(QStringLiteral("Lettere 1920.kpx")));
    QCOMPARE(posizioneMostrata(editor), QString());
    QCOMPARE(w->lblMemory->text(), QStringLiteral("documenti"));
    // Opening reads nothing and writes nothing.
    QCOMPARE(QFileInfo(programma.percorso(QStringLiteral("Lettere 1920.kpx"))).size(), 0);
}

// The editor is one instance: a second opening replaces what the first wrote.
void TestApriCatalogo::aperturaPoiAltroArchivio()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"primo.kpx", "secondo.kpx"});
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("primo.kpx"));
    clicca(w->btnApri);
    // Closing the editor leads back to the launcher, and btnApp02 reopens this same window with
    // lblMemory back at "avvio".
    frmDocumenti()->close();
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmAvvio")});

    clicca(frmAvvio()->btnApp02);
    QCOMPARE(w->lblMemory->text(), QStringLiteral("avvio"));
    seleziona(w->lstFiles, QStringLiteral("secondo.kpx"));
    clicca(w->btnApri);
    QCOMPARE(nomeMostrato(frmDocumenti()), QStringLiteral("secondo"));
    QCOMPARE(frmDocumenti()->percorsoArchivio(), programma.percorso(QStringLiteral("secondo.kpx")));
}

void TestApriCatalogo::chiusuraTornaAlLauncher()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx"});
    TfrmDocumenti *editor = frmDocumenti();
    // The editor already holds "prima", so the checks below show that a cancelled choice leaves it
    // alone and does not end the program.
    editor->documento().apri(programma.percorso(QStringLiteral("prima.kpx")), QStringLiteral("prima"));
    TfrmApriCatalogo *w = apriElenco();
    // A selection alone does not open: only the open command sets the route.
    seleziona(w->lstFiles, QStringLiteral("a.kpx"));
    clicca(w->btnAnnulla);
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmAvvio")});
    QCOMPARE(nomeMostrato(editor), QStringLiteral("prima"));
    QCOMPARE(programma.terminazioni(), 0);
}

void TestApriCatalogo::eliminazione()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx", "b.kpx", "c.kpx"});
    // The scan and the attachment carry the archive's name in their folders; deleting "b.kpx" must
    // leave both on disk.
    const QString scansione = programma.percorso(QStringLiteral("Pagine_Documenti/b_Foto_1.jpg"));
    const QString allegato = programma.percorso(QStringLiteral("Documenti_Allegati/b.pdf"));
    QVERIFY(scriviFile(scansione, "jpg"));
    QVERIFY(scriviFile(allegato, "pdf"));

    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("b.kpx"));
    clicca(w->btnElimina);

    // The question comes first, as a Conferma, then the success notice, as an Informazione.
    QCOMPARE(messaggi.testi(), (QStringList{kDomandaElimina.arg(QStringLiteral("b")), kEliminato}));
    QCOMPARE(messaggi.messaggi().at(0).tipo, TipoMessaggio::Conferma);
    QCOMPARE(messaggi.messaggi().at(1).tipo, TipoMessaggio::Informazione);
    QCOMPARE(contenutoCartella(programma.cartella()),
             (QStringList{"Documenti_Allegati", "Pagine_Documenti", "a.kpx", "c.kpx"}));
    QVERIFY(QFileInfo::exists(scansione));
    QVERIFY(QFileInfo::exists(allegato));
    // After deletion, the list is rebuilt without the entry, nothing is selected and lblFile is
    // emptied.
    QCOMPARE(voci(w->lstFiles), (QStringList{"a.kpx", "c.kpx"}));
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono stati creati 2 documenti."));
    QVERIFY(w->lstFiles->selectedItems().isEmpty());
    QCOMPARE(w->lblMemory->text(), QStringLiteral("avvio"));
    QCOMPARE(w->lblFile->text(), QString());
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmApriCatalogo")});
}

void TestApriCatalogo::eliminazioneNo()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx", "b.kpx"});
    RegistroMessaggi messaggi;
    // Answering No leaves the disk and the list as they were, and b.kpx stays selected.
    messaggi.rispondi(mrNo);
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("b.kpx"));
    clicca(w->btnElimina);

    QCOMPARE(messaggi.testi(), QStringList{kDomandaElimina.arg(QStringLiteral("b"))});
    QCOMPARE(contenutoCartella(programma.cartella()), (QStringList{"a.kpx", "b.kpx"}));
    QCOMPARE(voci(w->lstFiles), (QStringList{"a.kpx", "b.kpx"}));
    QCOMPARE(w->lstFiles->selectedItems().size(), 1);
    QCOMPARE(w->lstFiles->selectedItems().first()->text(), QStringLiteral("b.kpx"));
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono stati creati 2 documenti."));
}

// An entry is the file's exact name: a name beginning with blanks must not
// lead, once trimmed, to another archive.
void TestApriCatalogo::eliminazioneConNomeConSpazi()
{
    ProgrammaDiProva programma;
    // Both names exist side by side, so deleting "  a.kpx" must leave exactly "a.kpx", which then
    // still opens.
    creaArchivi(programma, {"  a.kpx", "a.kpx"});
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("  a.kpx"));
    clicca(w->btnElimina);
    QCOMPARE(contenutoCartella(programma.cartella()), QStringList{"a.kpx"});

    seleziona(w->lstFiles, QStringLiteral("a.kpx"));
    clicca(w->btnApri);
    QCOMPARE(frmDocumenti()->percorsoArchivio(), programma.percorso(QStringLiteral("a.kpx")));
}

// What cannot be removed (here a folder that took the archive's place after
// the list was built) gives no success message and stays on disk.
void TestApriCatalogo::eliminazioneNonRiuscita()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx", "b.kpx"});
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    // The entry stays in the list, but the path now holds a non-empty folder, so the removal
    // cannot succeed.
    QVERIFY(QFile::remove(programma.percorso(QStringLiteral("b.kpx"))));
    QVERIFY(scriviFile(programma.percorso(QStringLiteral("b.kpx/dentro")), "x"));
    seleziona(w->lstFiles, QStringLiteral("b.kpx"));
    clicca(w->btnElimina);

    // The second message is a warning, not the success text. The rebuilt list drops the folder as
    // it drops any folder.
    QCOMPARE(messaggi.messaggi().size(), 2);
    QVERIFY(!messaggi.testi().contains(kEliminato));
    QCOMPARE(messaggi.messaggi().at(1).tipo, TipoMessaggio::Avviso);
    QVERIFY(QFileInfo::exists(programma.percorso(QStringLiteral("b.kpx/dentro"))));
    QCOMPARE(voci(w->lstFiles), QStringList{"a.kpx"});
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmApriCatalogo")});
}

// An archive that is a link to a file elsewhere: deleting it removes the
// link only, and the file it pointed to stays whole.
void TestApriCatalogo::eliminazioneDiUnCollegamento()
{
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx"});
    QTemporaryDir altrove;
    const QString bersaglio = altrove.filePath(QStringLiteral("vero.kpx"));
    // The target's content is compared byte for byte after the deletion.
    QVERIFY(scriviFile(bersaglio, QByteArray(3990, 'v')));
    QVERIFY(QFile::link(bersaglio, programma.percorso(QStringLiteral("b.kpx"))));
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("b.kpx"));
    clicca(w->btnElimina);

    QCOMPARE(messaggi.testi(), (QStringList{kDomandaElimina.arg(QStringLiteral("b")), kEliminato}));
    QCOMPARE(contenutoCartella(programma.cartella()), QStringList{"a.kpx"});
    QCOMPARE(leggiFile(bersaglio), QByteArray(3990, 'v'));
}

// The texts the index keeps for the deleted archive's pages go with it, so
// that an archive made later under its name does not find them (its scans
// stay, and a reading gives them back); another archive's stay. A damaged
// index is left as it is, for the editor to report.
void TestApriCatalogo::eliminazioneTogliTesti_data()
{
    QTest::addColumn<bool>("danneggiato");
    QTest::newRow("indice sano") << false;
    QTest::newRow("indice danneggiato") << true;
}

void TestApriCatalogo::eliminazioneTogliTesti()
{
    QFETCH(bool, danneggiato);
    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx", "b.kpx"});
    const QString indice = IndiceTesti::percorsoIn(programma.cartella());
    {
        // The block ends before the window acts, so this IndiceTesti is gone by the time the file
        // is read or the archive deleted.
        IndiceTesti testi(indice);
        QVERIFY(testi.scriviPagina(QStringLiteral("a"), 1, QStringLiteral("il mare"), QStringLiteral("1")));
        QVERIFY(testi.scriviPagina(QStringLiteral("b"), 1, QStringLiteral("il mare"), QStringLiteral("1")));
        QVERIFY(testi.scriviPagina(QStringLiteral("b"), 2, QStringLiteral("il porto"), QStringLiteral("2")));
    }
    QByteArray guasto = leggiFile(indice);
    if (danneggiato) {
        // Every byte from offset 100 to the end becomes 'z'. The file keeps its size and its first
        // 100 bytes.
        guasto.replace(100, guasto.size() - 100, QByteArray(guasto.size() - 100, 'z'));
        QVERIFY(scriviFile(indice, guasto));
    }
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    seleziona(w->lstFiles, QStringLiteral("b.kpx"));
    clicca(w->btnElimina);

    QCOMPARE(messaggi.testi(), (QStringList{kDomandaElimina.arg(QStringLiteral("b")), kEliminato}));
    // In both cases, the index file stays in the folder. A damaged index must also come back byte
    // for byte unchanged.
    QCOMPARE(contenutoCartella(programma.cartella()), (QStringList{"Testi_Pagine.db", "a.kpx"}));
    if (danneggiato) {
        QCOMPARE(leggiFile(indice), guasto);
        return;
    }
    IndiceTesti testi(indice);
    // Archive b keeps no signatures and no searchable text, while a's single page stays
    // searchable.
    QCOMPARE(int(testi.firme(QStringLiteral("b")).size()), 0);
    QVERIFY(testi.cerca(QStringLiteral("b"), QStringLiteral("porto")).isEmpty());
    QCOMPARE(testi.cerca(QStringLiteral("a"), QStringLiteral("mare")).size(), 1);
}

void TestApriCatalogo::correnteComeScelta_data()
{
    // Each step is a string: "Tab" or "Backtab", "Giù" or "Su", or "clic N" and "Ctrl+clic N",
    // where N is the row to click.
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<int>("scelta");   // the selected entry afterwards, -1 for none

    QTest::newRow("all'apertura") << QStringList() << -1;
    QTest::newRow("fuoco tolto e ridato") << QStringList{"Backtab", "Tab"} << -1;
    // With no current entry, the first arrow press, Down or Up, selects row 0. A second Down moves
    // on to row 1.
    QTest::newRow("prima freccia") << QStringList{"Giù"} << 0;
    QTest::newRow("seconda freccia") << QStringList{"Giù", "Giù"} << 1;
    QTest::newRow("freccia su") << QStringList{"Su"} << 0;
    QTest::newRow("clic") << QStringList{"clic 2"} << 2;
    // A Ctrl+click on the selected entry unselects it and also leaves no current row. A later Down
    // starts again at row 0.
    QTest::newRow("scelta tolta con Ctrl+clic") << QStringList{"clic 1", "Ctrl+clic 1"} << -1;
    QTest::newRow("freccia dopo la scelta tolta") << QStringList{"clic 1", "Ctrl+clic 1", "Giù"} << 0;
}

// The list has the keyboard as the window opens. Whatever the user does,
// an entry is current (and framed) only when it is selected, and "Apri
// archivio" opens exactly the entry that looks chosen.
void TestApriCatalogo::correnteComeScelta()
{
    QFETCH(QStringList, passi);
    QFETCH(int, scelta);

    ProgrammaDiProva programma;
    creaArchivi(programma, {"a.kpx", "b.kpx", "c.kpx"});
    RegistroMessaggi messaggi;
    TfrmApriCatalogo *w = apriElenco();
    // The window must be active before the focus checks mean anything.
    QVERIFY(attendiAttiva(w));
    QListWidget *lista = w->lstFiles;
    QVERIFY(lista->hasFocus());

    for (const QString &passo : passi) {
        const QStringList parti = passo.split(u' ');
        if (passo == QLatin1String("Tab") || passo == QLatin1String("Backtab")) {
            QTest::keyClick(QApplication::focusWidget(), passo == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Backtab);
        } else if (passo == u"Giù" || passo == u"Su") {
            QTest::keyClick(lista, passo == u"Giù" ? Qt::Key_Down : Qt::Key_Up);
        } else {
            // Any step that is neither Tab nor an arrow is taken as a click. The row comes from
            // the last word of the step.
            const Qt::KeyboardModifiers tasti = parti.first() == QLatin1String("Ctrl+clic") ? Qt::ControlModifier
                                                                                          : Qt::NoModifier;
            const QRect voce = lista->visualItemRect(lista->item(parti.last().toInt()));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, tasti, voce.center());
        }
    }

    QVERIFY(lista->hasFocus());
    const QList<QListWidgetItem *> scelte = lista->selectedItems();
    // The selected row and the current row must agree: both -1, or both the expected row.
    QCOMPARE(scelte.isEmpty() ? -1 : lista->row(scelte.first()), scelta);
    QCOMPARE(lista->currentRow(), scelta);

    // Apri must then either warn about the missing selection or open exactly the selected entry.
    // The editor shows that entry's name without ".kpx".
    clicca(w->btnApri);
    if (scelta < 0) {
        QCOMPARE(messaggi.testi(), QStringList{kSelezionaApri});
    } else {
        QCOMPARE(messaggi.testi(), QStringList());
        QCOMPARE(nomeMostrato(frmDocumenti()), QStringList({"a", "b", "c"}).at(scelta));
    }
}

QTEST_MAIN(TestApriCatalogo)
#include "tst_apricatalogo.moc"
