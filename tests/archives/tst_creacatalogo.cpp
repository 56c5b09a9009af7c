/*
 * Qt Test checks for the window that creates a new archive document. Each test starts a
 * ProgrammaDiProva and opens the window through apriCreazione, as the launcher would. It then
 * drives the name field txtFile and the buttons. Finally it checks the files in the program
 * folder, the messages caught by RegistroMessaggi and which windows stay visible. Data slots pair
 * each character or name with its expected result, and typing is tested both key by key and
 * through input-method commits.
 */
#include "app/vistaimmagine.h"
#include "archives/frmcreacatalogo.h"
#include "home/frmavvio.h"
#include "ocr/indicetesti.h"
#include "startup/finestre.h"

#include "support/percorsi_supporto.h"
#include "support/supporto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// Compared word for word with the recorded text, so any change to the window's wording must be
// made here too.
const QString kNomeVuoto = QStringLiteral(
    "Attenzione: per creare il nuovo documento è necessario indicarne il nome.");
// The \r\n pairs are part of the exact comparison.
const QString kNomeUsato = QStringLiteral(
    "Attenzione: il nome del documento indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un documento già creato, "
    "premere il pulsante Apri documento esistente.");
// The only message a successful creation records, of type Informazione.
const QString kCreato = QStringLiteral(
    "Il file relativo al nuovo documento è stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco dei documenti esistenti.");

// The create window shown as the launcher shows it.
TfrmCreaCatalogo *apriCreazione()
{
    TfrmCreaCatalogo *w = frmCreaCatalogo();
    // Hidden so that the finestreVisibili checks in the tests list only the creation window or the
    // launcher.
    reinterpret_cast<QWidget *>(frmPassword())->hide();
    // mostra, not show: ogniAperturaVuota checks that this call leaves the field empty.
    w->mostra();
    return w;
}

// A typed character, as the keyboard delivers it: the key and its text.
void digita(QWidget *campo, QChar c)
{
    // The key code is the upper-case code point, so 'a' gives Qt::Key_A. The event text carries
    // the real character, which is what the filter sees.
    const auto tasto = Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, campo, tasto, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, campo, tasto, QString(c), Qt::NoModifier);
}

} // namespace

class TestCreaCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void filtroTasti_data();
    void filtroTasti();
    void filtroInputComposto();
    void creazione_data();
    void creazione();
    void nomeRifiutato_data();
    void nomeRifiutato();
    void nomeGiaUsato();
    void rifattoSenzaTesti();
    void creazioneNegataDalFileSystem();
    void ogniAperturaVuota();
    void annullaTornaAlLauncher();
    void guida();
};

void TestCreaCatalogo::filtroTasti_data()
{
    QTest::addColumn<QString>("carattere");
    QTest::addColumn<bool>("accettato");
    const char16_t rifiutati[] = {u'"', u'*', u'/', u':', u'<', u'>', u'?', u'\\',
                                  u'\u00B0', u'\u00C7', u'\u00D1', u'\u00E7', u'\u00F1'};
    // Each row is named by its code point in hex, for example "rifiuta U+002A" for '*'.
    for (char16_t c : rifiutati)
        QTest::addRow("rifiuta U+%04X", unsigned(c)) << QString(QChar(c)) << false;
    // The bar is the one reserved Windows character that gets through; the
    // neighbours of the refused accented letters are ordinary letters.
    const char16_t accettati[] = {u'|', u'a', u'Z', u'.', u' ', u'\u00E8', u'\u00C8', u'\u00F2', u'\u00B1'};
    for (char16_t c : accettati)
        QTest::addRow("accetta U+%04X", unsigned(c)) << QString(QChar(c)) << true;
}

void TestCreaCatalogo::filtroTasti()
{
    QFETCH(QString, carattere);
    QFETCH(bool, accettato);

    ProgrammaDiProva programma;
    TfrmCreaCatalogo *w = apriCreazione();
    // Starting from "ab" with the cursor between the letters, an accepted '|' gives "a|b". A
    // refused one must leave both letters in place.
    w->txtFile->setText(QStringLiteral("ab"));
    w->txtFile->setCursorPosition(1);
    digita(w->txtFile, carattere.at(0));
    QCOMPARE(w->txtFile->text(), accettato ? QStringLiteral("a") + carattere + QStringLiteral("b")
                                           : QStringLiteral("ab"));
}

// Characters composed with dead keys or an input method are typed too.
void TestCreaCatalogo::filtroInputComposto()
{
    ProgrammaDiProva programma;
    TfrmCreaCatalogo *w = apriCreazione();
    QInputMethodEvent evento;
    // Refused letters (ç, ñ) are mixed with accepted ones. Only the refused ones are dropped, and
    // the rest keep their order: "a|b".
    evento.setCommitString(QStringLiteral("a\u00E7|\u00F1b"));
    QCoreApplication::sendEvent(w->txtFile, &evento);
    QCOMPARE(w->txtFile->text(), QStringLiteral("a|b"));
}

void TestCreaCatalogo::creazione_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("invio"); // Enter in the name field rather than the button
    // Spaces and tabs at the ends are trimmed; the inner space stays.
    QTest::newRow("spazi attorno") << " \t Lettere 1920  "
                                   << "Lettere 1920.kpx" << false;
    QTest::newRow("Enter in the name field") << "Lettere 1921"
                                             << "Lettere 1921.kpx" << true;
    // An existing .kpx is not stripped; the extension is always appended.
    QTest::newRow("estensione raddoppiata") << "registro.kpx"
                                            << "registro.kpx.kpx" << false;
    QTest::newRow("barra verticale incollata") << "a|b"
                                               << "a|b.kpx" << false;
    QTest::newRow("punti in mezzo") << "a..b"
                                    << "a..b.kpx" << false;
    // The longest name whose scan of the last position still has a file
    // name of 255 bytes: name, "_Foto_", ten digits, ".jpg".
    QTest::newRow("nome al limite") << QString(235, u'a') << QString(235, u'a') + ".kpx" << false;
}

void TestCreaCatalogo::creazione()
{
    QFETCH(QString, campo);
    QFETCH(QString, file);
    QFETCH(bool, invio);

    ProgrammaDiProva programma;
    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    w->txtFile->setText(campo);
    // Enter in the field must do what the button does.
    if (invio)
        QTest::keyClick(w->txtFile, Qt::Key_Return);
    else
        clicca(w->btnApplica);

    // Success leaves exactly one empty file, one information message, and the launcher as the only
    // visible window.
    QCOMPARE(contenutoCartella(programma.cartella()), QStringList{file});
    QCOMPARE(QFileInfo(programma.percorso(file)).size(), 0);
    QCOMPARE(messaggi.testi(), QStringList{kCreato});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Informazione);
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmAvvio")});
}

void TestCreaCatalogo::nomeRifiutato_data()
{
    const QString nonAmmesso = QStringLiteral(
        "Attenzione: il nome del documento non può contenere i caratteri / e \\ "
        "né essere formato soltanto da punti.\r\n\r\n"
        "Il documento deve trovarsi nella cartella del programma: inserire un nome diverso.");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("vuoto") << "" << kNomeVuoto;
    QTest::newRow("solo spazi") << "    " << kNomeVuoto;
    // Control characters count as blank, like spaces.
    QTest::newRow("spazi e controlli") << " \t\r\n " << kNomeVuoto;
    QTest::newRow("cartella superiore") << "../fuori" << nonAmmesso;
    QTest::newRow("sottocartella") << "sotto/dentro" << nonAmmesso;
    QTest::newRow("barra rovescia") << "..\\fuori" << nonAmmesso;
    // The test puts the program folder's parent in place of the marker.
    QTest::newRow("percorso assoluto") << "<superiore>/fuori" << nonAmmesso;
    QTest::newRow("due punti") << ".." << nonAmmesso;
    // Trimmed to ".", a name made only of dots.
    QTest::newRow("un punto") << " . " << nonAmmesso;
    // A pasted null character gets the same refusal as a path separator.
    QTest::newRow("carattere nullo incollato") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << nonAmmesso;
    const QString troppoLungo = QStringLiteral(
        "Attenzione: il nome del documento è troppo lungo per i nomi dei file delle foto delle sue pagine."
        "\r\n\r\nInserire un nome più breve.");
    // 236 + 6 ("_Foto_") + 10 digits + 4 (".jpg") = 256 bytes, one over the 255 that row "nome al
    // limite" reaches with 235.
    QTest::newRow("un byte oltre il limite") << QString(236, u'a') << troppoLungo;
    // 200 characters of è take 400 bytes in UTF-8. The limit counts bytes, so this is refused
    // although it is shorter than 235 characters.
    QTest::newRow("lettere di due byte") << QString(200, QChar(0x00E8)) << troppoLungo;
}

// Nothing is created, in the program folder or next to it; the warning is
// shown, the focus is back in the field and the window stays open.
void TestCreaCatalogo::nomeRifiutato()
{
    QFETCH(QString, campo);
    QFETCH(QString, messaggio);

    ProgrammaDiProva programma;
    // A real subfolder lets "sotto/dentro" land somewhere if it were let through; the check at the
    // end proves it stays empty.
    QDir().mkpath(programma.percorso(QStringLiteral("sotto")));
    // absoluteFilePath resolves ".." to the parent folder, which replaces the <superiore> marker.
    const QString superiore = QFileInfo(programma.cartella() + QStringLiteral("..")).absoluteFilePath();
    campo.replace(QStringLiteral("<superiore>"), superiore);
    // Taken before the attempt, so the later comparison shows nothing was written next to the
    // program folder.
    const QStringList primaSuperiore = contenutoCartella(superiore);
    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    w->txtFile->setText(campo);
    // The focus leaves the field first, so the later check proves the window puts it back.
    w->btnApplica->setFocus();
    clicca(w->btnApplica);

    QCOMPARE(messaggi.testi(), QStringList{messaggio});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Avviso);
    QCOMPARE(contenutoCartella(programma.cartella()), QStringList{QStringLiteral("sotto")});
    QVERIFY(contenutoCartella(programma.percorso(QStringLiteral("sotto"))).isEmpty());
    QCOMPARE(contenutoCartella(superiore), primaSuperiore);
    QCOMPARE(w->focusWidget(), w->txtFile);
    // The field keeps the text exactly as typed, untrimmed.
    QCOMPARE(w->txtFile->text(), campo);
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmCreaCatalogo")});
}

void TestCreaCatalogo::nomeGiaUsato()
{
    ProgrammaDiProva programma;
    const QString esistente = programma.percorso(QStringLiteral("Lettere 1920.kpx"));
    // 7980 bytes; the later byte-for-byte comparison shows the existing file was neither truncated
    // nor rewritten.
    const QByteArray contenuto(3990 * 2, 'x');
    QVERIFY(scriviFile(esistente, contenuto));

    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    // The leading spaces are trimmed before the name is compared, so this still matches the
    // existing file.
    w->txtFile->setText(QStringLiteral("  Lettere 1920"));
    clicca(w->btnApplica);

    QCOMPARE(messaggi.testi(), QStringList{kNomeUsato});
    QCOMPARE(leggiFile(esistente), contenuto);
    QCOMPARE(contenutoCartella(programma.cartella()), QStringList{QStringLiteral("Lettere 1920.kpx")});
    QCOMPARE(w->txtFile->text(), QStringLiteral("  Lettere 1920"));
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmCreaCatalogo")});
}

// A creation the file system refuses (here: a link left at the name, which
// points nowhere) ends in the general error report, with the system's
// reason in Italian and wrapped to fit the box, without the success
// message; the window keeps the name and the link is left alone.
// An archive deleted outside the program left its texts in the index: one
// made anew under its name starts with none, and the others keep theirs.
void TestCreaCatalogo::rifattoSenzaTesti()
{
    ProgrammaDiProva programma;
    const QString indice = IndiceTesti::percorsoIn(programma.cartella());
    {
        IndiceTesti testi(indice);
        QVERIFY(testi.scriviPagina(QStringLiteral("Lettere"), 1, QStringLiteral("il porto"), QStringLiteral("1")));
        QVERIFY(testi.scriviPagina(QStringLiteral("Altre"), 1, QStringLiteral("il porto"), QStringLiteral("1")));
    }
    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    w->txtFile->setText(QStringLiteral("Lettere"));
    clicca(w->btnApplica);
    QCOMPARE(messaggi.testi(), QStringList{kCreato});
    IndiceTesti testi(indice);
    // Creating "Lettere" removes its old texts; "Altre" keeps its one match.
    QVERIFY(testi.cerca(QStringLiteral("Lettere"), QStringLiteral("porto")).isEmpty());
    QCOMPARE(testi.cerca(QStringLiteral("Altre"), QStringLiteral("porto")).size(), 1);
}

void TestCreaCatalogo::creazioneNegataDalFileSystem()
{
    ProgrammaDiProva programma;
    // The link name is the second argument. Its target does not exist, so the name looks free, but
    // creating the file at that name fails. The test expects an Errore, not the kNomeUsato
    // warning.
    QVERIFY(QFile::link(programma.percorso(QStringLiteral("nessuno/altrove")), programma.percorso(QStringLiteral("Lettere.kpx"))));
    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    w->txtFile->setText(QStringLiteral("Lettere"));
    // The warning with the file name and the system's reason is expected and kept out of the test
    // output.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Lettere\\.kpx.*esiste già un file")));
    clicca(w->btnApplica);

    QCOMPARE(messaggi.messaggi().size(), 1);
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Errore);
    const QString testo = messaggi.testi().first();
    QVERIFY2(testo.startsWith(QStringLiteral("Si è verificato un errore imprevisto.")), qPrintable(testo));
    QString senzaBianchi = testo;
    // The text is wrapped, so a line break can fall inside the phrase; removing whitespace makes
    // the match independent of where it falls.
    senzaBianchi.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(senzaBianchi.contains(QStringLiteral("esistegiàunfileconlostessonome")), qPrintable(testo));
    // Wrapping keeps every line to at most 81 characters.
    for (const QString &riga : testo.split(u'\n'))
        QVERIFY2(riga.size() <= 81, qPrintable(riga));
    QCOMPARE(contenutoCartella(programma.cartella()), QStringList{QStringLiteral("Lettere.kpx")});
    QVERIFY(QFileInfo(programma.percorso(QStringLiteral("Lettere.kpx"))).isSymLink());
    QCOMPARE(w->txtFile->text(), QStringLiteral("Lettere"));
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmCreaCatalogo")});
}

void TestCreaCatalogo::ogniAperturaVuota()
{
    ProgrammaDiProva programma;
    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    w->txtFile->setText(QStringLiteral("Primo"));
    clicca(w->btnApplica);
    // A successful creation hides the window rather than leaving it open.
    QVERIFY(!w->isVisible());

    // btnApp01 on the launcher shows the same window object again.
    clicca(frmAvvio()->btnApp01);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtFile->text(), QString());
    QCOMPARE(w->focusWidget(), w->txtFile);

    // Abandoned text does not come back either.
    w->txtFile->setText(QStringLiteral("Secondo"));
    // Closing the window and showing it again also empties the field.
    w->close();
    w->mostra();
    QCOMPARE(w->txtFile->text(), QString());
}

void TestCreaCatalogo::annullaTornaAlLauncher()
{
    ProgrammaDiProva programma;
    RegistroMessaggi messaggi;
    TfrmCreaCatalogo *w = apriCreazione();
    w->txtFile->setText(QStringLiteral("Non creato"));
    clicca(w->btnAnnulla);
    QCOMPARE(finestreVisibili(), QStringList{QStringLiteral("frmAvvio")});
    QVERIFY(contenutoCartella(programma.cartella()).isEmpty());
    QVERIFY(messaggi.testi().isEmpty());
    // Cancelling returns to the launcher without ending the program.
    QCOMPARE(programma.terminazioni(), 0);
}

void TestCreaCatalogo::guida()
{
    ProgrammaDiProva programma;
    TfrmCreaCatalogo *w = apriCreazione();
    QString aperta;
    // The callback runs on the next modal window. Accepting it closes it, so the click returns.
    allaProssimaModale([&](QWidget *m) {
        aperta = m->objectName();
        QCOMPARE(m->parentWidget(), w);
        static_cast<QDialog *>(m)->accept();
    });
    clicca(w->imgGuida);
    // modaleMancata false means a modal window did open.
    QVERIFY(!modaleMancata());
    QCOMPARE(aperta, QStringLiteral("frmGuida"));
    QVERIFY(w->isVisible());
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TestCreaCatalogo)
#include "tst_creacatalogo.moc"
