/*
 * Tests for reading an archive's page scans into a text index. They cover which positions still
 * need reading, filling empty record fields from what is read, resuming a stopped run, reading a
 * changed scan again, ending without language data, a FIFO in a scan's place, dropping texts whose
 * scan is gone, and two processes writing one index. init() gives each test, and each data row, a
 * fresh folder, and scriviScansioni() writes JPEG scans of printed pages into it. Most tests then
 * build an IndiceTesti there and a LetturaArchivio on it and run it with esegui(), which returns
 * finita()'s arguments: a success flag first, then a message. Results are checked by searching the
 * index for each page's own word.
 */
#include "ocr/indicetesti.h"
#include "ocr/letturaarchivio.h"
#include "ocr/schedelette.h"
#include "storage/archiviopagine.h"
#include "storage/fotopagina.h"

#include "support/fifo_supporto.h"
#include "support/pagine_supporto.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// The archive name used by every test except dueProgrammi, which reads two archives of its own.
const QString kArchivio = QStringLiteral("Cronaca");

// Page n reads "Pagina numero n" and a word of its own.
const QStringList kParole = {QStringLiteral("aquila"), QStringLiteral("balena"), QStringLiteral("cavallo"),
                             QStringLiteral("delfino"), QStringLiteral("elefante")};

// n is 1-based and must be 1 to 5, since kParole.at(n - 1) picks the word; pagina(2), for example,
// prints "Pagina numero 2 della cronaca" and a line about a "balena".
QImage pagina(int n)
{
    return paginaStampata({QStringLiteral("Pagina numero %1 della cronaca").arg(n),
                           QStringLiteral("Vi si parla di un %1 e del suo viaggio.").arg(kParole.at(n - 1))});
}

} // namespace

class TestLetturaArchivio : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void daLeggere();
    void riempiCampi_data();
    void riempiCampi();
    void riprendeDoveSiEraFermata();
    void scansioneCambiata();
    void datiMancanti();
    void fifoAlPostoDellaScansione();
    void testiSenzaScansione_data();
    void testiSenzaScansione();
    void dueProgrammi();

private:
    // The trailing slash lets callers append a name directly, as in cartella() + kArchivio +
    // ".kpx".
    QString cartella() const { return m_dir->path() + QLatin1Char('/'); }
    // The scan path for position n; the page's name is the number written as text.
    QString scansione(int n) const { return percorsoFotoPagina(cartella(), kArchivio, QString::number(n)); }
    void scriviScansioni(int quante);
    // Runs to the end; the finita() arguments.
    QList<QVariant> esegui(LetturaArchivio &lettura);

    // Replaced in init() before each test and each data row, so the previous temporary folder is
    // destroyed and every case starts empty.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLetturaArchivio::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestLetturaArchivio::scriviScansioni(int quante)
{
    // Positions 1 to quante; a failed QVERIFY here returns only from this helper, though the
    // failure is still recorded for the test.
    for (int n = 1; n <= quante; ++n)
        QVERIFY(scriviFileFoto(cartella(), scansione(n), pagina(n)));
}

QList<QVariant> TestLetturaArchivio::esegui(LetturaArchivio &lettura)
{
    // The spy exists before avvia(), so a finita() emitted early is still caught.
    QSignalSpy fine(&lettura, &LetturaArchivio::finita);
    lettura.avvia();
    // After two minutes an empty list comes back; callers using value(0) then get an invalid
    // QVariant whose toBool() is false, and those checking isEmpty() fail outright.
    if (!fine.wait(120000))
        return {};
    return fine.first();
}

void TestLetturaArchivio::daLeggere()
{
    scriviScansioni(3);
    // Position 4 of 5 was never saved; 5 has no scan either.
    QHash<int, QString> firme{{1, firmaScansione(scansione(1))}, {2, QStringLiteral("vecchia")}};
    // With a count of 5 and these marks: position 1 matches its current scan and is skipped, 2's
    // stored mark "vecchia" differs so it is read again, 3 has no mark so it is read, and 4 and 5
    // are left out for lack of a scan, which gives positions 2 and 3 in that order.
    const QVector<PaginaDaLeggere> p = pagineDaLeggere(cartella(), kArchivio, 5, firme);
    QCOMPARE(p.size(), 2);
    QCOMPARE(p.at(0).posizione, 2);
    QCOMPARE(p.at(1).posizione, 3);
    QCOMPARE(p.at(1).percorso, scansione(3));
    QCOMPARE(p.at(1).firma, firmaScansione(scansione(3)));
}

void TestLetturaArchivio::riempiCampi_data()
{
    // Either every record is read, or only the positions listed as pending in the second column.
    QTest::addColumn<bool>("tutte");
    QTest::addColumn<QVector<int>>("sospese");
    QTest::newRow("tutte le schede") << true << QVector<int>{};
    QTest::newRow("solo le letture rimaste a metà") << false << QVector<int>{1};
}

// Record 1 has the three fields empty, record 2 an incipit typed by hand,
// record 3 all three typed: only the empty ones are filled, of every record
// read when the user said so, otherwise of those whose reading a stack
// left owed.
void TestLetturaArchivio::riempiCampi()
{
    QFETCH(bool, tutte);
    QFETCH(QVector<int>, sospese);
    scriviScansioni(3);
    // The archive file sits beside the scans, named after the archive with ".kpx".
    const QString percorso = cartella() + kArchivio + QStringLiteral(".kpx");
    // Three blank records; the next lines give record 2 a hand-typed incipit and record 3 all
    // three fields.
    QVector<TSchedaPagina> schede(3, schedaVuota());
    impostaCampo(schede[1], Campo::Incipit, QStringLiteral("Scritto a mano"));
    for (Campo c : {Campo::Incipit, Campo::RigheNum, Campo::Lingua})
        impostaCampo(schede[2], c, QStringLiteral("mio"));
    {
        TArchivioPagine a;
        a.ApriArchivio(percorso);
        for (const TSchedaPagina &s : schede)
            a.AggiungiScheda(s);
    }
    // The pending readings are kept in the folder; each listed position is added for this archive,
    // and the run must empty the list again.
    const LettureSospese elenco(cartella());
    for (int p : sospese)
        QVERIFY(elenco.aggiungi(kArchivio, p));

    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    LetturaArchivio lettura(indice, cartella(), kArchivio, 3);
    lettura.riempiCampi(percorso, tutte, sospese);
    QCOMPARE(esegui(lettura).value(0).toBool(), true);
    // With tutte, records 1 and 2 still have empty fields and record 3 has none, so 2 are filled;
    // otherwise only position 1 is pending, so 1.
    QCOMPARE(lettura.schedeRiempite(), tutte ? 2 : 1);

    TArchivioPagine a;
    a.ApriArchivio(percorso, TArchivioPagine::Accesso::Lettura);
    const TSchedaPagina prima = a.LeggiScheda(1);
    // The incipit is the page's two printed lines joined by a space; on failure the message shows
    // what was written.
    QVERIFY2(leggiCampo(prima, Campo::Incipit).startsWith(QStringLiteral("Pagina numero 1 della cronaca Vi si parla")),
             qPrintable(leggiCampo(prima, Campo::Incipit)));
    // Two printed lines on the page, so "2"; the language is found as Italian.
    QCOMPARE(leggiCampo(prima, Campo::RigheNum), QStringLiteral("2"));
    QCOMPARE(leggiCampo(prima, Campo::Lingua), QStringLiteral("Italiano"));
    const TSchedaPagina seconda = a.LeggiScheda(2);
    QCOMPARE(leggiCampo(seconda, Campo::Incipit), QStringLiteral("Scritto a mano"));
    // Record 2 keeps its hand-typed incipit; its line count and language are filled only when
    // every record is read.
    QCOMPARE(leggiCampo(seconda, Campo::RigheNum), tutte ? QStringLiteral("2") : QString());
    QCOMPARE(leggiCampo(seconda, Campo::Lingua), tutte ? QStringLiteral("Italiano") : QString());
    const TSchedaPagina terza = a.LeggiScheda(3);
    // Record 3 is compared byte for byte with what was written: none of its fields was touched.
    QVERIFY(std::memcmp(&terza, &schede[2], sizeof terza) == 0);
    QVERIFY(elenco.elenco(kArchivio).isEmpty());
}

void TestLetturaArchivio::riprendeDoveSiEraFermata()
{
    scriviScansioni(5);
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    {
        // Stopped as soon as the first page is in the index.
        LetturaArchivio prima(indice, cartella(), kArchivio, 5, 1);
        QCOMPARE(prima.daLeggere(), 5);
        // Connecting avanzamento to ferma asks the run to stop at its first progress report.
        connect(&prima, &LetturaArchivio::avanzamento, &prima, &LetturaArchivio::ferma);
        const QList<QVariant> fine = esegui(prima);
        QVERIFY(!fine.isEmpty());
        // A stopped run reports false with an empty message.
        QCOMPARE(fine.at(0).toBool(), false);
        QCOMPARE(fine.at(1).toString(), QString());
    }
    const int fatte = int(indice.firme(kArchivio).size());
    // Anything from 1 to 4 pages may be in the index by the time the stop takes hold, so the test
    // accepts that whole range.
    QVERIFY(fatte >= 1 && fatte < 5);

    LetturaArchivio seconda(indice, cartella(), kArchivio, 5, 2);
    // The second run counts only the pages the first one left out.
    QCOMPARE(seconda.daLeggere(), 5 - fatte);
    const QList<QVariant> fine = esegui(seconda);
    QVERIFY(!fine.isEmpty());
    QCOMPARE(fine.at(0).toBool(), true);
    QCOMPARE(seconda.lette(), 5 - fatte);
    QCOMPARE(int(indice.firme(kArchivio).size()), 5);
    // Each page's word is found exactly once and at its own position, so nothing was indexed twice
    // or under the wrong position.
    for (int n = 1; n <= 5; ++n) {
        const QVector<IndiceTesti::Trovata> t = indice.cerca(kArchivio, kParole.at(n - 1));
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first().posizione, n);
    }
    // Nothing left: a third run ends at once.
    LetturaArchivio terza(indice, cartella(), kArchivio, 5);
    // All five marks now match their scans, so the third run has nothing to read and still reports
    // success.
    QCOMPARE(terza.daLeggere(), 0);
    QCOMPARE(esegui(terza).value(0).toBool(), true);
}

void TestLetturaArchivio::scansioneCambiata()
{
    scriviScansioni(2);
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    {
        LetturaArchivio lettura(indice, cartella(), kArchivio, 2);
        QCOMPARE(esegui(lettura).value(0).toBool(), true);
    }
    // Page 2 scanned again: only it is read again, and its new words found.
    QTest::qWait(20);
    QVERIFY(scriviFileFoto(cartella(), scansione(2), paginaStampata({QStringLiteral("Una giraffa nella cronaca")})));
    LetturaArchivio lettura(indice, cartella(), kArchivio, 2);
    // The rewritten scan of page 2 no longer matches the mark stored by the first run, while page
    // 1 still does, so only one page is to read.
    QCOMPARE(lettura.daLeggere(), 1);
    QCOMPARE(esegui(lettura).value(0).toBool(), true);
    QCOMPARE(indice.cerca(kArchivio, QStringLiteral("giraffa")).value(0).posizione, 2);
    // Page 2's old word is gone: its text was replaced, not added to.
    QVERIFY(indice.cerca(kArchivio, QStringLiteral("balena")).isEmpty());
}

void TestLetturaArchivio::datiMancanti()
{
    scriviScansioni(2);
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    QTemporaryDir vuota;
    // The last argument is an empty directory where the run looks for language data; the run must
    // fail with the message about missing language data.
    LetturaArchivio lettura(indice, cartella(), kArchivio, 2, 2, vuota.path());
    const QList<QVariant> fine = esegui(lettura);
    QCOMPARE(fine.value(0).toBool(), false);
    QVERIFY(fine.value(1).toString().startsWith(QStringLiteral("Attenzione: mancano i dati delle lingue")));
    // No page made it into the index.
    QCOMPARE(int(indice.firme(kArchivio).size()), 0);
}

// A FIFO nobody writes to, planted in a scan's place: the reading ends,
// with that page unreadable and the others read.
void TestLetturaArchivio::fifoAlPostoDellaScansione()
{
    scriviScansioni(3);
    QVERIFY(QFile::remove(scansione(2)));
    // Page 2's scan is removed and a FIFO is made at its path.
    const FifoPiantata fifo(scansione(2), std::chrono::seconds(60));
    QVERIFY(fifo.creata());
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    LetturaArchivio lettura(indice, cartella(), kArchivio, 3, 2);
    // The FIFO's position still counts among the pages to read.
    QCOMPARE(lettura.daLeggere(), 3);
    const QList<QVariant> fine = esegui(lettura);
    QVERIFY2(!fifo.lettoreLiberato(), "the reading waited on the FIFO");
    // The run reports success although page 2 gave no text: its word is absent, while pages 1 and
    // 3 are found.
    QCOMPARE(fine.value(0).toBool(), true);
    QVERIFY(indice.cerca(kArchivio, kParole.at(1)).isEmpty());
    QCOMPARE(indice.cerca(kArchivio, kParole.at(0)).value(0).posizione, 1);
    QCOMPARE(indice.cerca(kArchivio, kParole.at(2)).value(0).posizione, 3);
}

// The texts of positions whose scan is gone, or past the archive's last
// record (an archive deleted or renamed away and one made with its name),
// are taken out; the others stay.
void TestLetturaArchivio::testiSenzaScansione_data()
{
    // conteggio is the archive's record count, scansioniTolte the scans deleted before the run,
    // restano the positions whose words are still found after it.
    QTest::addColumn<int>("conteggio");
    QTest::addColumn<QList<int>>("scansioniTolte");
    QTest::addColumn<QList<int>>("restano");
    QTest::newRow("scansione rimossa") << 3 << QList<int>{2} << QList<int>{1, 3};
    // With a count of 2, position 3 is past the last record and its text goes although its scan
    // still exists; with 0, every text goes.
    QTest::newRow("oltre l'ultima scheda") << 2 << QList<int>{} << QList<int>{1, 2};
    QTest::newRow("archivio nuovo con lo stesso nome") << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("nessuna da togliere") << 3 << QList<int>{} << QList<int>{1, 2, 3};
}

void TestLetturaArchivio::testiSenzaScansione()
{
    QFETCH(int, conteggio);
    QFETCH(QList<int>, scansioniTolte);
    QFETCH(QList<int>, restano);
    scriviScansioni(3);
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    // Read already, each with the mark of its scan: nothing to read again.
    for (int n = 1; n <= 3; ++n)
        QVERIFY(indice.scriviPagina(kArchivio, n, kParole.at(n - 1), firmaScansione(scansione(n))));
    // Another archive's page at position 2 with mark "2" must survive the run.
    QVERIFY(indice.scriviPagina(QStringLiteral("Altro"), 2, kParole.at(1), QStringLiteral("2")));
    for (int n : scansioniTolte)
        QVERIFY(QFile::remove(scansione(n)));

    LetturaArchivio lettura(indice, cartella(), kArchivio, conteggio);
    // Every mark matches its scan, so nothing is read: the run only removes texts.
    QCOMPARE(lettura.daLeggere(), 0);
    const QList<QVariant> fine = esegui(lettura);
    QCOMPARE(fine.value(0).toBool(), true);
    QCOMPARE(fine.value(1).toString(), QString());
    QList<int> trovate;
    for (int n = 1; n <= 3; ++n)
        if (!indice.cerca(kArchivio, kParole.at(n - 1)).isEmpty())
            trovate.append(n);
    QCOMPARE(trovate, restano);
    // One mark remains for each text kept.
    QCOMPARE(indice.firme(kArchivio).keys().size(), restano.size());
    // Another archive's texts are not touched.
    QCOMPARE(int(indice.firme(QStringLiteral("Altro")).size()), 1);
}

// Two programs read two archives into one index while a third keeps taking
// the index's write lock for a while: each write waits for the lock, and
// both readings finish.
void TestLetturaArchivio::dueProgrammi()
{
    const QStringList archivi = {QStringLiteral("Prima"), QStringLiteral("Seconda")};
    for (const QString &a : archivi)
        for (int n = 1; n <= 3; ++n)
            QVERIFY(scriviFileFoto(cartella(), percorsoFotoPagina(cartella(), a, QString::number(n)), pagina(n)));
    const QString percorso = IndiceTesti::percorsoIn(cartella());
    // A temporary IndiceTesti on the index path must report usabile() before the two programs
    // start.
    QVERIFY(IndiceTesti(percorso).usabile());

    std::vector<std::unique_ptr<QProcess>> programmi;
    for (const QString &a : archivi) {
        programmi.push_back(std::make_unique<QProcess>());
        // VELMORA_ALTRO_PROGRAMMA is the path to the other program, given when the test is built;
        // each instance reads one archive of 3 pages from this folder.
        programmi.back()->start(QStringLiteral(VELMORA_ALTRO_PROGRAMMA),
                                {QStringLiteral("leggi"), cartella(), a, QStringLiteral("3")});
        QVERIFY(programmi.back()->waitForStarted());
    }
    {
        // A separately named connection; the block ends before removeDatabase() so no QSqlDatabase
        // still uses it when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("terzo"));
        db.setDatabaseName(percorso);
        QVERIFY(db.open());
        const auto inCorso = [&programmi] {
            for (const auto &p : programmi)
                if (p->state() != QProcess::NotRunning)
                    return true;
            return false;
        };
        QElapsedTimer tempo;
        tempo.start();
        // BEGIN IMMEDIATE takes SQLite's write lock and holds it for 300 ms, then a 30 ms gap
        // leaves room for the others; this repeats until both programs end or 100 seconds pass.
        while (inCorso() && tempo.elapsed() < 100000) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QTest::qWait(300);
            QVERIFY(db.commit());
            QTest::qWait(30);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("terzo"));
    for (auto &p : programmi) {
        // Each program has either ended already or must end within 10 seconds.
        QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(10000));
        // Each program prints "completa 3" and exits with 0.
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), QStringLiteral("completa 3"));
        QCOMPARE(p->exitCode(), 0);
    }
    IndiceTesti indice(percorso);
    for (const QString &a : archivi) {
        // Both archives end up with 3 marks, and page 3's word is found at position 3.
        QCOMPARE(int(indice.firme(a).size()), 3);
        QCOMPARE(indice.cerca(a, kParole.at(2)).value(0).posizione, 3);
    }
}

QTEST_MAIN(TestLetturaArchivio)
#include "tst_letturaarchivio.moc"
