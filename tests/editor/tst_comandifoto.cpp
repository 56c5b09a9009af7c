/*
 * Tests the two picture commands, caricaFoto and salvaCopiaFoto. Both ask for a file through a
 * dialog, then load a picture or save a JPEG copy of the one on screen. Each test creates a
 * RispostaFile, which records the dialog requests made while it lives and supplies the queued
 * path, and most add a RegistroMessaggi to show that no message box was raised. The data-driven
 * rows pair a file's name and bytes (or a typed answer) with the picture and file expected. init
 * gives each test a fresh dark green picture and a white placeholder, and cleanup closes leftover
 * modals so one failure does not spill into the next test.
 */
#include "editor/comandifoto.h"

#include "support/immagini_supporto.h"
#include "support/supporto.h"

#include <QDir>
#include <QFileDialog>
#include <QBuffer>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A red page of 72 x 96 points: 300 x 400 pixels once rendered at 300 dpi.
QByteArray pdfRosso()
{
    // The PDF is written into this in-memory buffer, opened for writing, so no file on disk is
    // involved.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter and the writer before the buffer is read, so the
        // PDF page is finished when its bytes are returned.
        QPdfWriter pdf(&b);
        pdf.setPageSize(QPageSize(QSizeF(72, 96), QPageSize::Point));
        // No margins, so the red fill can reach every edge of the page.
        pdf.setPageMargins(QMarginsF());
        QPainter p(&pdf);
        // The rectangle starts off the page and is far larger than it, so no unpainted border is
        // left whatever coordinate scale the painter uses.
        p.fillRect(QRect(-10, -10, 10000, 10000), Qt::red);
    }
    return b.data();
}

} // namespace

class TestComandiFoto : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void caricaChiedeOgniFormato();
    void carica_data();
    void carica();
    void salvaChiedeUnaCopiaJpeg();
    void salva_data();
    void salva();
    void salvaDalDialogoVeroConNomeSenzaEstensione();

private:
    QTemporaryDir m_dir;
    // The picture on screen; salvaCopiaFoto writes it and returns it when the save succeeds.
    QImage m_attuale;
    // Its 307 x 409 size differs from both the 120 x 160 picture and the 300 x 400 test page, so
    // comparing sizes or images tells the three apart.
    QImage m_segnaposto;
};

void TestComandiFoto::init()
{
    // Rebuilt before every test function and row, so no test can leave changed pictures behind for
    // the next.
    m_attuale = tinta(QSize(120, 160), Qt::darkGreen);
    m_segnaposto = tinta(QSize(307, 409), Qt::white);
}

void TestComandiFoto::cleanup()
{
    // Closes any dialog a failed test left open and clears the missed-modal state, which the
    // real-dialog test later checks through modaleMancata.
    chiudiModali();
    azzeraModaleMancata();
}

void TestComandiFoto::caricaChiedeOgniFormato()
{
    // No answer is queued, so the request is cancelled and caricaFoto returns an empty optional.
    RispostaFile risposte;
    QVERIFY(!caricaFoto(contestoDiProva(), nullptr, m_segnaposto));
    QCOMPARE(risposte.richieste().size(), 1);
    const RichiestaFile &r = risposte.richieste().constFirst();
    QCOMPARE(r.modo, RichiestaFile::Apri);
    QCOMPARE(r.titolo, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    // Every format the program reads, all of them in the first entry.
    QVERIFY(r.filtri.contains(QStringLiteral("Immagine JPEG (*.jpg *.jpeg)")));
    QVERIFY(r.filtri.contains(QStringLiteral("Immagine Bitmap (*.bmp)")));
    // QVERIFY2 passes the extension as its message, so a failure names the extension absent from
    // the first filter.
    for (const char *estensione : {"*.jpg", "*.bmp", "*.png", "*.tif", "*.pdf"})
        QVERIFY2(r.filtri.constFirst().contains(QLatin1String(estensione)), estensione);
}

void TestComandiFoto::carica_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("presente");
    QTest::addColumn<QString>("atteso"); // "nulla" (the screen stays), "segnaposto" or "file"

    // 300 x 400, the same size the PDF renders to, so one size and colour check in carica fits
    // every readable format.
    const QImage rossa = tinta(QSize(300, 400), Qt::red);
    // An empty name queues no answer, so the dialog counts as cancelled and nothing is written.
    QTest::newRow("annullato") << QString() << QByteArray() << false << QStringLiteral("nulla");
    QTest::newRow("jpeg") << QStringLiteral("pagina.jpg") << codifica(rossa, "JPG") << true << QStringLiteral("file");
    QTest::newRow("bitmap") << QStringLiteral("pagina.bmp") << codifica(rossa, "BMP") << true << QStringLiteral("file");
    // The content decides the format, not the extension: JPEG bytes under a .bmp name must still
    // load as the red page.
    QTest::newRow("jpeg con nome da bitmap") << QStringLiteral("scambiata.bmp") << codifica(rossa, "JPG")
                                             << true << QStringLiteral("file");
    QTest::newRow("png") << QStringLiteral("pagina.png") << codifica(rossa, "PNG") << true << QStringLiteral("file");
    QTest::newRow("tiff") << QStringLiteral("pagina.tif") << codifica(rossa, "TIFF") << true << QStringLiteral("file");
    QTest::newRow("pdf, resa a 300 dpi") << QStringLiteral("pagina.pdf") << pdfRosso() << true
                                         << QStringLiteral("file");
    // Unreadable content of any kind (text, a JPEG cut to 20 bytes, an empty file, or a path that
    // was never written) must give the placeholder, not an empty result.
    QTest::newRow("testo con nome da jpeg") << QStringLiteral("nota.jpg") << QByteArray("non sono una foto\n")
                                            << true << QStringLiteral("segnaposto");
    QTest::newRow("jpeg troncato") << QStringLiteral("rotta.jpg") << codifica(rossa, "JPG").left(20)
                                   << true << QStringLiteral("segnaposto");
    QTest::newRow("file vuoto") << QStringLiteral("vuota.jpg") << QByteArray() << true << QStringLiteral("segnaposto");
    // Named but not present: the path is answered yet never written, so the chosen file does not
    // exist.
    QTest::newRow("file scomparso") << QStringLiteral("sparita.jpg") << QByteArray() << false
                                    << QStringLiteral("segnaposto");
}

// Whatever goes wrong, the command says nothing: the placeholder shows it.
void TestComandiFoto::carica()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, presente);
    QFETCH(QString, atteso);

    RispostaFile risposte;
    RegistroMessaggi messaggi;
    // Cancelled rows queue nothing; every other row queues its path, even when no file was written
    // there.
    if (!nome.isEmpty()) {
        const QString percorso = m_dir.filePath(nome);
        if (presente)
            QVERIFY(scriviFile(percorso, contenuto));
        risposte.rispondi(percorso);
    }

    const std::optional<QImage> risultato = caricaFoto(contestoDiProva(), nullptr, m_segnaposto);
    QVERIFY(messaggi.messaggi().isEmpty());
    // Only a cancelled dialog yields an empty optional; every other row, an unreadable file
    // included, yields a picture.
    QCOMPARE(risultato.has_value(), atteso != QLatin1String("nulla"));
    if (atteso == QLatin1String("segnaposto")) {
        QCOMPARE(*risultato, m_segnaposto);
    } else if (atteso == QLatin1String("file")) {
        QCOMPARE(risultato->size(), QSize(300, 400));
        const QColor centro = risultato->pixelColor(150, 200);
        // The centre pixel is checked with a margin because JPEG compression shifts pure red
        // slightly; the colour's name is printed on failure.
        QVERIFY2(centro.red() > 240 && centro.green() < 20 && centro.blue() < 20, qPrintable(centro.name()));
    }
}

void TestComandiFoto::salvaChiedeUnaCopiaJpeg()
{
    RispostaFile risposte;
    // Nothing is queued, so the save is cancelled and only the recorded request is inspected.
    salvaCopiaFoto(contestoDiProva(), nullptr, m_attuale, m_segnaposto);
    QCOMPARE(risposte.richieste().size(), 1);
    const RichiestaFile &r = risposte.richieste().constFirst();
    QCOMPARE(r.modo, RichiestaFile::Salva);
    QCOMPARE(r.titolo, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(r.filtri, QStringList{QStringLiteral("File Jpeg (*.jpg)")});
    QCOMPARE(r.nomeProposto, QStringLiteral("Foto.jpg"));
    QCOMPARE(r.estensionePredefinita, QStringLiteral("jpg"));
    // Overwriting is confirmed by the dialog itself, so the row that saves over esistente.jpg
    // expects no message from the command.
    QVERIFY(r.chiediSovrascrittura);
}

void TestComandiFoto::salva_data()
{
    QTest::addColumn<QString>("risposta");  // relative to the test folder; empty: cancelled
    QTest::addColumn<QString>("scritto");   // the file expected, empty: none
    // Whether the command returns the placeholder instead of the picture on screen, which happens
    // when the file cannot be written.
    QTest::addColumn<bool>("segnaposto");

    QTest::newRow("annullato") << QString() << QString() << false;
    QTest::newRow("nome proposto") << QStringLiteral("Foto.jpg") << QStringLiteral("Foto.jpg") << false;
    // A bare name gains .jpg, but a name that already has an extension keeps it, even an unknown
    // one such as .v2.
    QTest::newRow("nome senza estensione") << QStringLiteral("pagina") << QStringLiteral("pagina.jpg") << false;
    QTest::newRow("altra estensione resta") << QStringLiteral("pagina.v2") << QStringLiteral("pagina.v2") << false;
    QTest::newRow("sopra una copia esistente") << QStringLiteral("esistente.jpg") << QStringLiteral("esistente.jpg")
                                               << false;
    // The folder does not exist, so no file is written and the returned picture is the
    // placeholder.
    QTest::newRow("cartella inesistente") << QStringLiteral("manca/pagina.jpg") << QString() << true;
}

void TestComandiFoto::salva()
{
    QFETCH(QString, risposta);
    QFETCH(QString, scritto);
    QFETCH(bool, segnaposto);

    // Rewritten with old content before every row, so the overwrite row always finds a file, and
    // the before-and-after lists match when nothing is saved.
    QVERIFY(scriviFile(m_dir.filePath(QStringLiteral("esistente.jpg")), "vecchio contenuto"));
    // Taken after esistente.jpg is written, so a row that writes nothing leaves exactly this list.
    const QStringList prima = QDir(m_dir.path()).entryList(QDir::Files);

    RispostaFile risposte;
    RegistroMessaggi messaggi;
    if (!risposta.isEmpty())
        risposte.rispondi(m_dir.filePath(risposta));

    const QImage risultato = salvaCopiaFoto(contestoDiProva(), nullptr, m_attuale, m_segnaposto);
    QVERIFY(messaggi.messaggi().isEmpty());
    // A failed save returns the placeholder; a successful or cancelled one returns the picture on
    // screen unchanged.
    QCOMPARE(risultato, segnaposto ? m_segnaposto : m_attuale);

    QStringList dopo = QDir(m_dir.path()).entryList(QDir::Files);
    if (scritto.isEmpty()) {
        QCOMPARE(dopo, prima);
    } else {
        // Checked by content, not by name, so pagina.v2 and the overwritten esistente.jpg must
        // both hold real JPEG data.
        QCOMPARE(formatoDelFile(m_dir.filePath(scritto)), QByteArray("jpeg"));
        const QImage riletta(m_dir.filePath(scritto), "JPG");
        // JPEG is lossy, so only the size is compared with the picture on screen.
        QCOMPARE(riletta.size(), m_attuale.size());
    }
    // Removes the written file before the next row; esistente.jpg is rewritten with old content at
    // the start of each row anyway.
    QFile::remove(m_dir.filePath(scritto));
}

// Through the real dialog: the proposed name is there, and a name typed
// without extension ends up as a JPEG file with ".jpg".
void TestComandiFoto::salvaDalDialogoVeroConNomeSenzaEstensione()
{
    bool visto = false;
    allaProssimaModale([&](QWidget *m) {
        auto *dialogo = qobject_cast<QFileDialog *>(m);
        QVERIFY(dialogo);
        auto *campo = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(campo);
        QCOMPARE(campo->text(), QStringLiteral("Foto.jpg"));
        // A full path with no extension is typed, so the saved name has to gain .jpg on its way
        // through the real dialog.
        campo->setText(m_dir.filePath(QStringLiteral("pagina")));
        visto = true;
        static_cast<QDialog *>(dialogo)->accept();
    });
    const QImage risultato = salvaCopiaFoto(contestoDiProva(), nullptr, m_attuale, m_segnaposto);
    QVERIFY(!modaleMancata());
    QVERIFY(visto);
    QCOMPARE(risultato, m_attuale);
    QCOMPARE(formatoDelFile(m_dir.filePath(QStringLiteral("pagina.jpg"))), QByteArray("jpeg"));
    // No file is left under the bare name beside the .jpg one.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("pagina"))));
}

// QTEST_MAIN creates the application object and runs each private slot as a test, with init before
// it and cleanup after it.
QTEST_MAIN(TestComandiFoto)
#include "tst_comandifoto.moc"
