/*
 * Tests for exporting an archive's scans to a searchable PDF with EsportazionePdf. They cover page
 * count, title, invisible text and bookmarks; cancellation; no readable scan; odd scans (FIFO,
 * truncated, CMYK); symlinks planted where the file is written; two exports to one destination;
 * opening each scan once and embedding its bytes; reusing kept words; and write failures on a
 * small disk. Each test writes printed-page scans into a fresh temporary folder with pagine(),
 * runs the export through the member esegui(), which returns finita()'s arguments (success flag,
 * then message), and inspects the PDF with poppler's command-line tools run by the free esegui().
 * Pages are told apart by one word each.
 */
#include "ocr/parolelette.h"
#include "ocr/pdfricercabile.h"
#include "ocr/indicetesti.h"
#include "storage/fotopagina.h"

#include "support/disco_supporto.h"
#include "support/fifo_supporto.h"
#include "support/immagini_supporto.h"
#include "support/pagine_supporto.h"
#include "support/pdf_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/supporto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// One word per page; two lists for two archives, so one export's words can be checked absent from
// the other's PDF.
const QStringList kAnimali = {QStringLiteral("pellicano"), QStringLiteral("tartaruga"), QStringLiteral("scoiattolo")};
const QStringList kPiante = {QStringLiteral("girasole"), QStringLiteral("mirtillo")};

// What stands in a page's scan instead of a plain, sound JPEG.
enum class Difficile { Fifo, Troncata, Cmyk };

// Returns standard output only when the process ends within 60 seconds with exit code 0; otherwise
// an empty string, which makes the checks that follow fail.
QString esegui(const QString &programma, const QStringList &argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString voceInfo(const QString &info, const QString &voce)
{
    // Only the first line beginning with the entry name and a colon counts; "Pages:          3"
    // with voce "Pages" gives "3". An empty string comes back when no line matches.
    for (const QString &riga : info.split(QLatin1Char('\n')))
        if (riga.startsWith(voce + QLatin1Char(':')))
            return riga.mid(voce.size() + 1).trimmed();
    return {};
}

QString testoPagina(const QString &pdf, int n)
{
    // "-f n -l n" limits pdftotext to page n, and "-" sends the text to standard output.
    return esegui(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n), pdf, QStringLiteral("-")});
}

// The pages of a PDF as poppler counts them; -1 when poppler cannot read it.
int paginePdf(const QString &pdf)
{
    bool ok = false;
    const int n = voceInfo(esegui(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Pages")).toInt(&ok);
    // An empty or unreadable pdfinfo output makes toInt() fail, hence -1.
    return ok ? n : -1;
}

} // namespace

// Needed so Difficile can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Difficile)

class TestPdfRicercabile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void esporta();
    void annullataNonLasciaNulla();
    void nessunaScansioneLeggibile();
    void paginaDifficile_data();
    void paginaDifficile();
    void collegamentoPiantato_data();
    void collegamentoPiantato();
    void dueEsportazioniInsieme();
    void scansioneLettaUnaVolta();
    void paroleTenute_data();
    void paroleTenute();
    void fileNonScritto_data();
    void fileNonScritto();

private:
    // The trailing slash lets a file name be appended directly.
    QString cartella() const { return m_dir->path() + QLatin1Char('/'); }
    QVector<PaginaPdf> pagine();
    // Page n of the archive reads "Capitolo n" and a sentence on its word;
    // its bookmark is "Pagina n".
    QVector<PaginaPdf> pagine(const QString &archivio, const QStringList &parole);
    // With annullaSubito, avanzamento is connected to annulla, so cancellation is asked for at the
    // first progress report.
    QList<QVariant> esegui(EsportazionePdf &e, bool annullaSubito = false);
    // The whole text of a PDF holds each word of the archive on its page,
    // and nothing else's.
    void verificaTesto(const QString &pdf, const QStringList &parole, const QStringList &altre);

    // Replaced in init() before each test and data row, so every case starts in an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPdfRicercabile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

QVector<PaginaPdf> TestPdfRicercabile::pagine()
{
    // The titles include an apostrophe and accented letters so the bookmark check also covers text
    // that is not plain ASCII.
    const QStringList titoli = {QStringLiteral("Prima pagina"), QStringLiteral("Pagina d'estate: è così"),
                                QStringLiteral("Terza")};
    // The titles replace the default "Pagina n" bookmarks, in page order.
    QVector<PaginaPdf> p = pagine(QStringLiteral("Bestiario"), kAnimali);
    for (int n = 0; n < p.size(); ++n)
        p[n].titolo = titoli.at(n);
    return p;
}

QVector<PaginaPdf> TestPdfRicercabile::pagine(const QString &archivio, const QStringList &parole)
{
    QVector<PaginaPdf> p;
    for (int n = 1; n <= parole.size(); ++n) {
        const QString scansione = percorsoFotoPagina(cartella(), archivio, QString::number(n));
        scriviFileFoto(cartella(), scansione,
                       paginaStampata({QStringLiteral("Capitolo %1").arg(n),
                                       QStringLiteral("Qui si racconta di un %1 curioso.").arg(parole.at(n - 1))}));
        // Each entry holds the scan path, the bookmark title and the position n.
        p.append({scansione, QStringLiteral("Pagina %1").arg(n), n});
    }
    return p;
}

void TestPdfRicercabile::verificaTesto(const QString &pdf, const QStringList &parole, const QStringList &altre)
{
    // The PDF must have exactly one page per word; -1 from an unreadable file fails here too.
    QCOMPARE(paginePdf(pdf), int(parole.size()));
    for (int n = 1; n <= parole.size(); ++n) {
        const QString testo = testoPagina(pdf, n);
        QVERIFY2(testo.contains(parole.at(n - 1)), qPrintable(testo));
        // None of the other words may appear on any page.
        for (const QString &altra : altre)
            QVERIFY2(!testo.contains(altra), qPrintable(testo));
    }
}

QList<QVariant> TestPdfRicercabile::esegui(EsportazionePdf &e, bool annullaSubito)
{
    // The spy exists before avvia(), so an early finita() is still caught.
    QSignalSpy fine(&e, &EsportazionePdf::finita);
    if (annullaSubito)
        connect(&e, &EsportazionePdf::avanzamento, &e, &EsportazionePdf::annulla);
    e.avvia();
    // An empty list after two minutes, so value(0).toBool() is false.
    return fine.wait(120000) ? fine.first() : QList<QVariant>{};
}

void TestPdfRicercabile::esporta()
{
    const QString destinazione = cartella() + QStringLiteral("Bestiario.pdf");
    EsportazionePdf e(pagine(), QStringLiteral("Bestiario"), destinazione);
    // One progress report per page, the last one carrying 3.
    QSignalSpy passi(&e, &EsportazionePdf::avanzamento);
    const QList<QVariant> fine = esegui(e);
    QCOMPARE(fine.value(0).toBool(), true);
    QCOMPARE(fine.value(1).toString(), QString());
    QCOMPARE(passi.size(), 3);
    QCOMPARE(passi.last().value(0).toInt(), 3);

    // The leading "::" picks the free helper, which the member esegui() hides inside the class.
    const QString info = ::esegui(QStringLiteral("pdfinfo"), {destinazione});
    QCOMPARE(voceInfo(info, QStringLiteral("Pages")), QStringLiteral("3"));
    QCOMPARE(voceInfo(info, QStringLiteral("Title")), QStringLiteral("Bestiario"));

    // The invisible text of each page, where a viewer finds it.
    for (int n = 1; n <= 3; ++n) {
        const QString testo = ::esegui(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                        QString::number(n), destinazione, QStringLiteral("-")});
        const QString animale = QStringList{"pellicano", "tartaruga", "scoiattolo"}.at(n - 1);
        QVERIFY2(testo.contains(animale), qPrintable(testo));
    }

    // One bookmark per page, named by its title, in page order.
    const QString xml = ::esegui(QStringLiteral("pdftohtml"),
                                 {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                  QStringLiteral("-q"), destinazione});
    // In pdftohtml's XML the bookmarks are items after the outline element, so the search starts
    // there.
    const int schema = int(xml.indexOf(QStringLiteral("<outline>")));
    QVERIFY2(schema >= 0, qPrintable(xml.left(2000)));
    const QString voci = xml.mid(schema);
    int dove = 0;
    for (const QString &v : {QStringLiteral(">Prima pagina</item>"),
                             QStringLiteral(">Pagina d'estate: è così</item>"),
                             QStringLiteral(">Terza</item>")}) {
        // Each title must be found after the previous one, which checks their order; the first one
        // lies after "<outline>", so it is above 0.
        const int trovata = int(voci.indexOf(v, dove));
        QVERIFY2(trovata > dove, qPrintable(voci));
        dove = trovata;
    }
    // Hidden files are listed too, so a partial file left beside the destination would make the
    // list differ.
    QCOMPARE(QDir(cartella()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Bestiario.pdf")});
}

void TestPdfRicercabile::annullataNonLasciaNulla()
{
    const QString destinazione = cartella() + QStringLiteral("Bestiario.pdf");
    // A file of that name already there is left as it was.
    QFile gia(destinazione);
    QVERIFY(gia.open(QIODevice::WriteOnly));
    gia.write("precedente");
    gia.close();
    EsportazionePdf e(pagine(), QStringLiteral("Bestiario"), destinazione);
    const QList<QVariant> fine = esegui(e, true);
    // Cancellation reports false with an empty message.
    QCOMPARE(fine.value(0).toBool(), false);
    QCOMPARE(fine.value(1).toString(), QString());
    QVERIFY(gia.open(QIODevice::ReadOnly));
    QCOMPARE(gia.readAll(), QByteArray("precedente"));
    QCOMPARE(QDir(cartella()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Bestiario.pdf")});
}

void TestPdfRicercabile::nessunaScansioneLeggibile()
{
    const QString destinazione = cartella() + QStringLiteral("Vuoto.pdf");
    // A single page whose scan does not exist.
    EsportazionePdf e({{cartella() + QStringLiteral("manca.jpg"), QStringLiteral("Uno"), 1}}, QStringLiteral("Vuoto"),
                      destinazione);
    const QList<QVariant> fine = esegui(e);
    QCOMPARE(fine.value(0).toBool(), false);
    // The export fails with the "no pages" message and leaves no PDF at all, hidden ones included.
    QCOMPARE(fine.value(1).toString(), kMessaggioPdfSenzaPagine);
    QVERIFY(QDir(cartella()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestPdfRicercabile::paginaDifficile_data()
{
    QTest::addColumn<Difficile>("cosa");
    QTest::addColumn<QList<int>>("dove");
    QTest::addColumn<QString>("nota");
    // Each row gives the kind of odd scan, the positions that get it and the expected message; the
    // message names one page alone, or the count and the pages as "le pagine 1 e 3".
    QTest::newRow("FIFO instead of a scan")
        << Difficile::Fifo << QList<int>{2}
        << QStringLiteral("\n\r\n\rAttenzione: una pagina non è stata inclusa perché la sua scansione non si può "
                          "leggere: la pagina 2.");
    QTest::newRow("truncated JPEG")
        << Difficile::Troncata << QList<int>{2}
        << QStringLiteral("\n\r\n\rAttenzione: una pagina non è stata inclusa perché la sua scansione non si può "
                          "leggere: la pagina 2.");
    QTest::newRow("two truncated JPEGs")
        << Difficile::Troncata << QList<int>{1, 3}
        << QStringLiteral("\n\r\n\rAttenzione: 2 pagine non sono state incluse perché le loro scansioni non si "
                          "possono leggere: le pagine 1 e 3.");
    // A CMYK scan is exported, so nothing is left out and the message is empty.
    QTest::newRow("CMYK JPEG") << Difficile::Cmyk << QList<int>{2} << QString();
}

// A page whose scan is odd is exported, or left out and named; the others
// are exported whatever it is, and the export ends.
void TestPdfRicercabile::paginaDifficile()
{
    QFETCH(Difficile, cosa);
    QFETCH(QList<int>, dove);
    QFETCH(QString, nota);
    const QVector<PaginaPdf> p = pagine(QStringLiteral("Bestiario"), kAnimali);
    std::vector<std::unique_ptr<FifoPiantata>> fifo;
    // For each listed position the sound JPEG is read, deleted, and replaced by the odd scan.
    for (const int n : dove) {
        const QString scansione = p.at(n - 1).scansione;
        const QByteArray jpeg = leggiFile(scansione);
        QVERIFY(QFile::remove(scansione));
        switch (cosa) {
        case Difficile::Fifo:
            fifo.push_back(std::make_unique<FifoPiantata>(scansione, std::chrono::seconds(60)));
            QVERIFY(fifo.back()->creata());
            break;
        case Difficile::Troncata:
            // Cut inside its first segment: no decoder gets a picture.
            QVERIFY(scriviFile(scansione, jpeg.left(200)));
            break;
        case Difficile::Cmyk:
            // The decoded picture is encoded again as a CMYK JPEG.
            QVERIFY(scriviFile(scansione, jpegCmyk(decodificaFoto(jpeg))));
            break;
        }
    }
    const QString destinazione = cartella() + QStringLiteral("Bestiario.pdf");
    EsportazionePdf e(p, QStringLiteral("Bestiario"), destinazione);
    const QList<QVariant> fine = esegui(e);
    for (const auto &f : fifo)
        QVERIFY2(!f->lettoreLiberato(), "the export waited on the FIFO");
    QCOMPARE(fine.value(0).toBool(), true);
    QCOMPARE(fine.value(1).toString(), nota);
    QStringList incluse;
    QStringList tralasciate;
    for (int n = 1; n <= kAnimali.size(); ++n)
        (cosa != Difficile::Cmyk && dove.contains(n) ? tralasciate : incluse).append(kAnimali.at(n - 1));
    verificaTesto(destinazione, incluse, tralasciate);
    // Each page shows its scan as the editor does: white paper, a CMYK
    // scan's too.
    for (int k = 0; k < incluse.size(); ++k) {
        // In the CMYK case every page is included, so k + 1 is the page's position; the CMYK scan
        // itself must decode to white at (5, 5).
        if (cosa == Difficile::Cmyk && dove.contains(k + 1))
            QCOMPARE(decodificaFoto(leggiFile(p.at(k).scansione)).pixelColor(5, 5), QColor(Qt::white));
        // The page rendered from the PDF must be near white at its corner.
        QVERIFY(coloreVicino(rendiPagina(destinazione, k, 20).pixelColor(2, 2), Qt::white));
    }
}

void TestPdfRicercabile::collegamentoPiantato_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<bool>("vittimaEsiste");
    // The name the partial file had beside the destination, and the
    // destination itself.
    QTest::newRow("link at the partial name") << QStringLiteral(".Bestiario.pdf.parziale.pdf") << true;
    QTest::newRow("dangling link at the partial name") << QStringLiteral(".Bestiario.pdf.parziale.pdf") << false;
    QTest::newRow("link at the destination") << QStringLiteral("Bestiario.pdf") << true;
    QTest::newRow("dangling link at the destination") << QStringLiteral("Bestiario.pdf") << false;
}

// A link planted where the export writes is replaced or left alone; what it
// points to is never written, nor made.
void TestPdfRicercabile::collegamentoPiantato()
{
    QFETCH(QString, dove);
    QFETCH(bool, vittimaEsiste);
    QTemporaryDir altrove;
    const QString vittima = altrove.filePath(QStringLiteral("di un altro.pdf"));
    if (vittimaEsiste)
        QVERIFY(scriviFile(vittima, "non toccare"));
    // A symbolic link at that name points into another folder.
    QVERIFY(QFile::link(vittima, cartella() + dove));
    const QString destinazione = cartella() + QStringLiteral("Bestiario.pdf");
    EsportazionePdf e(pagine(QStringLiteral("Bestiario"), kAnimali.mid(0, 1)), QStringLiteral("Bestiario"),
                      destinazione);
    const QList<QVariant> fine = esegui(e);
    QCOMPARE(fine.value(0).toBool(), true);
    // An existing target keeps its bytes; a missing one is not created.
    if (vittimaEsiste)
        QCOMPARE(leggiFile(vittima), QByteArray("non toccare"));
    else
        QVERIFY(!QFileInfo::exists(vittima));
    // The destination is a regular file afterwards, not the link.
    QVERIFY(!QFileInfo(destinazione).isSymLink());
    verificaTesto(destinazione, kAnimali.mid(0, 1), {});
}

// Two exports to one file at once: each writes a file of its own, so the
// file is in the end the whole PDF of one of them, never a mixture.
void TestPdfRicercabile::dueEsportazioniInsieme()
{
    const QString destinazione = cartella() + QStringLiteral("Raccolta.pdf");
    EsportazionePdf animali(pagine(QStringLiteral("Bestiario"), kAnimali), QStringLiteral("Bestiario"), destinazione);
    EsportazionePdf piante(pagine(QStringLiteral("Erbario"), kPiante), QStringLiteral("Erbario"), destinazione);
    // Both exports write to the same destination and run at once.
    QSignalSpy fineAnimali(&animali, &EsportazionePdf::finita);
    QSignalSpy finePiante(&piante, &EsportazionePdf::finita);
    animali.avvia();
    piante.avvia();
    // QTRY_VERIFY_WITH_TIMEOUT keeps processing events for up to two minutes until both have
    // finished.
    QTRY_VERIFY_WITH_TIMEOUT(!fineAnimali.isEmpty() && !finePiante.isEmpty(), 120000);
    QCOMPARE(fineAnimali.first().value(0).toBool(), true);
    QCOMPARE(finePiante.first().value(0).toBool(), true);
    // The title says whose file came last; that export's words must all be there and the other's
    // none.
    const QString titolo = voceInfo(::esegui(QStringLiteral("pdfinfo"), {destinazione}), QStringLiteral("Title"));
    if (titolo == QLatin1String("Bestiario"))
        verificaTesto(destinazione, kAnimali, kPiante);
    else if (titolo == QLatin1String("Erbario"))
        verificaTesto(destinazione, kPiante, kAnimali);
    else
        QFAIL(qPrintable(QStringLiteral("not a whole PDF of either export: title \"%1\"").arg(titolo)));
    // Only the scan folder and the result are left: no partial file from either export.
    QCOMPARE(contenutoCartella(cartella()),
             (QStringList{QStringLiteral("Pagine_Documenti"), QStringLiteral("Raccolta.pdf")}));
}

// Each scan is opened once: what is recognised is what is embedded, byte
// for byte, even if another program saves the page meanwhile.
void TestPdfRicercabile::scansioneLettaUnaVolta()
{
    const QVector<PaginaPdf> p = pagine(QStringLiteral("Bestiario"), kAnimali.mid(0, 2));
    // Non-blocking, so read() returns -1 once the queue is empty and the loop below ends.
    const int osservatore = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(osservatore >= 0);
    // The guard closes the descriptor on every return, a failed QVERIFY included.
    const auto chiudi = qScopeGuard([osservatore] { ::close(osservatore); });
    // Closes watched too: the system merges an event into the same one
    // queued just before it, and two opens in a row would count as one.
    QVERIFY(::inotify_add_watch(osservatore, QFile::encodeName(cartellaFotoPagine(cartella())).constData(),
                                IN_OPEN | IN_CLOSE)
            >= 0);
    const QString destinazione = cartella() + QStringLiteral("Bestiario.pdf");
    EsportazionePdf e(p, QStringLiteral("Bestiario"), destinazione);
    QCOMPARE(esegui(e).value(0).toBool(), true);

    QHash<QString, int> aperture;
    QByteArray eventi(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(osservatore, eventi.data(), size_t(eventi.size()));
        if (n <= 0)
            break;
        // Events vary in length: a fixed header followed by len bytes of name, so the offset moves
        // past both.
        for (ssize_t k = 0; k < n;) {
            const auto *evento = reinterpret_cast<const inotify_event *>(eventi.constData() + k);
            // Only events carrying a file name are counted, so events with no name (len 0) are
            // skipped.
            if (evento->len > 0 && (evento->mask & IN_OPEN) != 0)
                ++aperture[QFile::decodeName(evento->name)];
            k += ssize_t(sizeof(inotify_event)) + evento->len;
        }
    }
    for (const PaginaPdf &pagina : p)
        QCOMPARE(aperture.value(QFileInfo(pagina.scansione).fileName()), 1);

    // The pictures in the PDF are the scans' very bytes.
    QTemporaryDir immagini;
    ::esegui(QStringLiteral("pdfimages"),
             {QStringLiteral("-all"), destinazione, immagini.filePath(QStringLiteral("p"))});
    const QStringList estratte = QDir(immagini.path()).entryList(QDir::Files, QDir::Name);
    // One picture per page; sorted by name, they are compared in page order with the scans.
    QCOMPARE(estratte.size(), p.size());
    for (int k = 0; k < p.size(); ++k)
        QVERIFY(leggiFile(immagini.filePath(estratte.at(k))) == leggiFile(p.at(k).scansione));
}

void TestPdfRicercabile::paroleTenute_data()
{
    QTest::addColumn<bool>("stessaFirma"); // the words were kept for the scan as it is now
    QTest::addColumn<bool>("paroleIntegre"); // the kept bytes are words at all
    QTest::addColumn<bool>("letta"); // the page is recognised again
    // Unchanged scan: kept words used, page not read. Changed mark: read again. Undecodable words:
    // read again.
    QTest::newRow("scansione invariata") << true << true << false;
    QTest::newRow("scansione cambiata") << false << true << true;
    QTest::newRow("parole guaste") << true << false << true;
}

// A page takes the words kept for its scan, unread, while the scan is the
// one they were read from; otherwise it is read again and what was read
// is handed back for the index.
void TestPdfRicercabile::paroleTenute()
{
    QFETCH(bool, stessaFirma);
    QFETCH(bool, paroleIntegre);
    QFETCH(bool, letta);
    QVector<PaginaPdf> p = pagine(QStringLiteral("Bestiario"), kAnimali.mid(0, 2));
    // Words that are not on the picture: found in the PDF only if taken
    // as kept. Placed as the picture's second line.
    const QSize dimensione = decodificaFoto(leggiFile(p.at(0).scansione)).size();
    ParoleLette tenute;
    tenute.dimensione = dimensione;
    // These two words are not printed on the scan, so the PDF holds them only if the kept words
    // were used.
    tenute.parole = {{QStringLiteral("fenicottero"), QRect(100, 200, 400, 40), 195, 245},
                     {QStringLiteral("rosa"), QRect(520, 200, 160, 40), 195, 245}};
    // "1:1" is a mark that does not match the scan, and "guasto" below is bytes that do not decode
    // as words.
    p[0].firmaParole = stessaFirma ? firmaScansione(p.at(0).scansione) : QStringLiteral("1:1");
    p[0].parole = paroleIntegre ? codificaParole(tenute) : QByteArray("guasto");
    const QString destinazione = cartella() + QStringLiteral("Bestiario.pdf");
    EsportazionePdf e(p, QStringLiteral("Bestiario"), destinazione);
    QCOMPARE(esegui(e).value(0).toBool(), true);

    const QString prima = testoPagina(destinazione, 1);
    // Exactly one of the two appears: the kept words or the text actually read.
    QCOMPARE(prima.contains(QStringLiteral("fenicottero rosa")), !letta);
    QCOMPARE(prima.contains(QStringLiteral("pellicano")), letta);
    QVERIFY(testoPagina(destinazione, 2).contains(QStringLiteral("tartaruga")));
    // senzaLettura() counts the pages that took kept words instead of being read.
    QCOMPARE(e.senzaLettura(), letta ? 0 : 1);
    QList<int> lette;
    // Each page read is handed back with its scan's mark and impronta, words that decode for the
    // same picture size, and text holding the page's word.
    for (const IndiceTesti::Pagina &l : e.lette()) {
        lette.append(l.posizione);
        QCOMPARE(l.firma, firmaScansione(p.at(l.posizione - 1).scansione));
        QCOMPARE(l.impronta, improntaScansione(p.at(l.posizione - 1).scansione));
        ParoleLette parole;
        QVERIFY(decodificaParole(l.parole, &parole));
        QCOMPARE(parole.dimensione, dimensione);
        QVERIFY(l.testo.contains(kAnimali.at(l.posizione - 1)));
    }
    // Page 2 has no kept words and is always read; page 1 only when its kept words could not be
    // used.
    QCOMPARE(lette, letta ? (QList<int>{1, 2}) : QList<int>{2});
}

void TestPdfRicercabile::fileNonScritto_data()
{
    QTest::addColumn<bool>("soloLettura");
    QTest::addColumn<QString>("ragione");
    QTest::newRow("full disk") << false << QStringLiteral("spazio esaurito sul disco");
    QTest::newRow("read-only disk") << true << QStringLiteral("il disco è di sola lettura");
}

// A PDF that cannot be written says why, and leaves the file there as it
// was.
void TestPdfRicercabile::fileNonScritto()
{
    QFETCH(bool, soloLettura);
    QFETCH(QString, ragione);
    // When the small disk cannot be mounted the test is skipped rather than failed.
    const DiscoPiccolo disco(cartella() + QStringLiteral("disco"), 128);
    if (!disco.montato())
        QSKIP("no permission to mount a small tmpfs here");
    const QString destinazione = disco.cartella() + QStringLiteral("Bestiario.pdf");
    // The file already exists before the disk is filled or made read-only.
    QVERIFY(scriviFile(destinazione, "precedente"));
    QVERIFY(soloLettura ? disco.soloLettura() : disco.riempi());
    // The folder's listing is saved so the test can check that nothing was added or removed.
    const QStringList prima = contenutoCartella(disco.cartella());
    EsportazionePdf e(pagine(QStringLiteral("Bestiario"), kAnimali.mid(0, 1)), QStringLiteral("Bestiario"),
                      destinazione);
    // The export must log a warning containing the reason; escape() makes the reason match
    // literally, and QTest fails the test if that warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(ragione)));
    const QList<QVariant> fine = esegui(e);
    QCOMPARE(fine.value(0).toBool(), false);
    // The message is built from the destination, ": " and the reason, as messaggioPdfNonScritto()
    // formats it.
    QCOMPARE(fine.value(1).toString(), messaggioPdfNonScritto(destinazione + QStringLiteral(": ") + ragione));
    QCOMPARE(leggiFile(destinazione), QByteArray("precedente"));
    QCOMPARE(contenutoCartella(disco.cartella()), prima);
}

QTEST_MAIN(TestPdfRicercabile)
#include "tst_pdfricercabile.moc"
