// The editor's import of files: on the picture's context menu and its own
// key, named in the help; a folder chosen in the dialog becoming records in
// natural order, JPEGs stored byte for byte, what cannot be read named in
// the one summary; files dropped on the picture loading one picture or
// starting the import.
#include "commands/comandiimporta.h"
#include "editor/frmdocumenti.h"
#include "home/testiguida.h"
#include "startup/finestre.h"

#include "support/documenti_supporto.h"
#include "support/immagini_supporto.h"
#include "support/supporto.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

QAction *azione(const char *nome)
{
    return frmDocumenti()->findChild<QAction *>(QString::fromLatin1(nome));
}

void riempiObbligatori(const QString &pagina)
{
    for (const char *obbligatorio : {"txtTitolo", "txtCodice", "txtAutore"})
        campoEditore(obbligatorio)->setText(QStringLiteral("Lettera è"));
    campoEditore("txtPagNum")->setText(pagina);
}

// Drops the files on the widget as a file manager would.
void rilascia(QWidget *bersaglio, const QStringList &percorsi)
{
    QMimeData dati;
    QList<QUrl> url;
    for (const QString &p : percorsi)
        url.append(QUrl::fromLocalFile(p));
    dati.setUrls(url);
    const QPointF punto(bersaglio->width() / 2.0, bersaglio->height() / 2.0);
    QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bersaglio, &entra);
    QVERIFY(entra.isAccepted());
    QDropEvent rilascio(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bersaglio, &rilascio);
    QVERIFY(rilascio.isAccepted());
}

} // namespace

class TestImportaEditore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_programma.reset(); }
    void comando();
    void importaCartella();
    void senzaTitolo();
    void rilascio_data();
    void rilascio();

private:
    QString file(const QString &nome) const { return m_file.filePath(nome); }

    std::unique_ptr<EditoreDiProva> m_programma;
    QTemporaryDir m_file;
    QByteArray m_jpeg;
};

void TestImportaEditore::initTestCase()
{
    m_programma = std::make_unique<EditoreDiProva>();
    QVERIFY(m_file.isValid());
    QVERIFY(QDir(m_file.path()).mkpath(QStringLiteral("lotto")));
    // A quality the program never encodes at: a re-encoding would show.
    m_jpeg = codifica(conDpi(tinta(QSize(240, 320), Qt::darkRed), 100), "JPG", 63);
    QVERIFY(scriviFile(file("lotto/p10.png"), codifica(tinta(QSize(200, 300), Qt::darkBlue), "PNG")));
    QVERIFY(scriviFile(file("lotto/p2.jpg"), m_jpeg));
    QVERIFY(scriviFile(file("lotto/p1 appunti.txt"), "solo testo"));
    QVERIFY(scriviFile(file("sola.jpg"), m_jpeg));
    QVERIFY(scriviFile(file("altra.png"), codifica(tinta(QSize(200, 300), Qt::darkGreen), "PNG")));
}

// On the picture's context menu, with a key of its own that no other
// command of the window takes, and in the help with its key.
void TestImportaEditore::comando()
{
    m_programma->riapri();
    QAction *a = azione("actImportaPagine");
    QVERIFY(a);
    QCOMPARE(a->text(), QStringLiteral("Importa pagine da file..."));
    QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    QVERIFY(controlloEditore("imgFoto")->actions().contains(a));
    for (const QAction *altra : frmDocumenti()->findChildren<QAction *>())
        QVERIFY2(altra == a || altra->shortcut() != a->shortcut(), qPrintable(altra->objectName()));
    for (const QShortcut *s : frmDocumenti()->findChildren<QShortcut *>())
        QVERIFY(s->key() != a->shortcut());
    const QString guida = testoUnito(ArgomentoGuida::Documenti);
    QVERIFY(guida.contains(a->text()));
    QVERIFY(guida.contains(QStringLiteral("Ctrl+Maiusc+I")));
}

// A folder chosen with record 1 of 1 on screen: its pictures become
// records 2 and 3 in natural order (p2 before p10), the JPEG stored as its
// very bytes, the page number counted up; the text file is named in the one
// summary.
void TestImportaEditore::importaCartella()
{
    TfrmDocumenti *editor = m_programma->riapri();
    riempiObbligatori(QStringLiteral("5"));
    RegistroMessaggi messaggi;
    QTest::mouseClick(controlloEditore("cmdSalva"), Qt::LeftButton);
    QCOMPARE(posizioneMostrata(editor), QStringLiteral("1"));
    messaggi.svuota();

    RispostaFile risposte;
    risposte.rispondi(file("lotto"));
    azione("actImportaPagine")->trigger();
    QCOMPARE(risposte.richieste().size(), 1);
    QCOMPARE(risposte.richieste().at(0).modo, RichiestaFile::ApriPiu);
    QCOMPARE(messaggi.testi().size(), 1);
    const QString riepilogo = messaggi.testi().at(0);
    QVERIFY2(riepilogo.contains(QStringLiteral("dalla scheda 2 alla 3")), qPrintable(riepilogo));
    QVERIFY2(riepilogo.contains(QStringLiteral("p1 appunti.txt: formato non riconosciuto")), qPrintable(riepilogo));

    QCOMPARE(leggiFile(m_programma->scansione(2)), m_jpeg);
    const QImage terza(m_programma->scansione(3));
    QCOMPARE(terza.size(), QSize(200, 300));
    QCOMPARE(formatoDelFile(m_programma->scansione(3)), QByteArray("jpeg"));
    QTest::mouseClick(controlloEditore("cmdUltimo"), Qt::LeftButton);
    QCOMPARE(posizioneMostrata(editor), QStringLiteral("3"));
    QCOMPARE(campoEditore("txtPagNum")->text(), QStringLiteral("6"));
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Lettera è"));
}

// Refused before any file is opened, as Save would refuse the screen.
void TestImportaEditore::senzaTitolo()
{
    m_programma->riapri();
    RispostaFile risposte;
    risposte.rispondi(file("lotto"));
    RegistroMessaggi messaggi;
    azione("actImportaPagine")->trigger();
    QCOMPARE(messaggi.testi().size(), 1);
    QVERIFY(messaggi.testi().at(0).contains(QStringLiteral("titolo")));
    QVERIFY(!QFileInfo::exists(m_programma->scansione(1)));
    QVERIFY(campoEditore("txtTitolo")->hasFocus());
}

void TestImportaEditore::rilascio_data()
{
    QTest::addColumn<QStringList>("nomi");
    QTest::addColumn<bool>("sulloSchermo"); // one picture: Carica foto
    QTest::addColumn<int>("schede"); // records appended otherwise
    QTest::newRow("una foto: carica foto") << QStringList{"sola.jpg"} << true << 0;
    QTest::newRow("due file: importazione") << QStringList{"sola.jpg", "altra.png"} << false << 2;
    QTest::newRow("una cartella: importazione") << QStringList{"lotto"} << false << 2;
}

void TestImportaEditore::rilascio()
{
    QFETCH(QStringList, nomi);
    QFETCH(bool, sulloSchermo);
    QFETCH(int, schede);
    TfrmDocumenti *editor = m_programma->riapri();
    riempiObbligatori(QStringLiteral("1"));
    QStringList percorsi;
    for (const QString &n : std::as_const(nomi))
        percorsi.append(file(n));
    RegistroMessaggi messaggi;
    rilascia(controlloEditore("imgFoto"), percorsi);
    if (sulloSchermo) {
        QTRY_COMPARE(editor->foto().size(), QSize(240, 320));
        // As Carica foto: nothing stored until Save, which writes the
        // JPEG's very bytes.
        QVERIFY(!QFileInfo::exists(m_programma->scansione(1)));
        QVERIFY(messaggi.testi().isEmpty());
        QTest::mouseClick(controlloEditore("cmdSalva"), Qt::LeftButton);
        QCOMPARE(leggiFile(m_programma->scansione(1)), m_jpeg);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(messaggi.testi().size(), 1, 60000);
    for (int p = 1; p <= schede; ++p)
        QVERIFY(QFileInfo::exists(m_programma->scansione(p)));
    QVERIFY(!QFileInfo::exists(m_programma->scansione(schede + 1)));
}

QTEST_MAIN(TestImportaEditore)
#include "tst_importaeditore.moc"
