/*
 * Qt Test cases for Riconoscitore and LetturaPagina, run on pages drawn by the support helpers
 * paginaStampata and paginaInColonne. Most cases read a page with Riconoscitore::leggi or
 * leggiFile and check the EsitoLettura state, then check the incipit, line count and language that
 * campiDaTesto pulls from the text. The last two cases use LetturaPagina, which is started with
 * avvia and reports through its finita and avanzamento signals, watched by QSignalSpy. Data-driven
 * cases pair each slot with a _data slot whose rows QFETCH reads back by column name.
 */
#include "ocr/letturapagina.h"
#include "ocr/letturatesto.h"
#include "ocr/riconoscitore.h"

#include "support/fifo_supporto.h"
#include "support/pagine_supporto.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Four lines of Italian prose: leggePagina expects righe "4" and an incipit that joins the first
// line to the start of the second with a space.
const QStringList kRighe = {
    QStringLiteral("Quel ramo del lago di Como, che volge a mezzogiorno,"),
    QStringLiteral("tra due catene non interrotte di monti, tutto a seni"),
    QStringLiteral("e a golfi, a seconda dello sporgere e del rientrare di"),
    QStringLiteral("quelli, vien, quasi a un tratto, a ristringersi."),
};

// The same prose set in two columns.
const QStringList kSinistra = {
    QStringLiteral("Quel ramo del lago di Como,"),     QStringLiteral("che volge a mezzogiorno, tra due"),
    QStringLiteral("catene non interrotte di monti,"), QStringLiteral("tutto a seni e a golfi, a seconda"),
    QStringLiteral("dello sporgere e del rientrare"),  QStringLiteral("di quelli, vien, quasi a un tratto,"),
};
// Second column of the two-column page; colonne_data cuts it, or the left column, to three lines
// with mid(0, 3) to build uneven columns.
const QStringList kDestra = {
    QStringLiteral("a ristringersi, e a prender corso"), QStringLiteral("e figura di fiume, tra un"),
    QStringLiteral("promontorio a destra, e un'ampia"),  QStringLiteral("costiera dall'altra parte; e il"),
    QStringLiteral("ponte, che ivi congiunge le due"),   QStringLiteral("rive, par che renda ancor più"),
};

// How scansioneIlleggibile prepares the scan path: Mancante leaves it absent, File writes the
// row's bytes into it, Fifo makes it a named pipe.
enum class Scansione { Mancante, File, Fifo };

} // namespace

// Needed so QTest::addColumn<Scansione> and QFETCH can carry the enum through QVariant.
Q_DECLARE_METATYPE(Scansione)

class TestRiconoscitore : public QObject
{
    Q_OBJECT
private slots:
    void leggePagina();
    void colonne_data();
    void colonne();
    void lingue_data();
    void lingue();
    void datiMancanti_data();
    void datiMancanti();
    void scansioneIlleggibile_data();
    void scansioneIlleggibile();
    void letturaInThread();
    void annulla();
};

void TestRiconoscitore::leggePagina()
{
    Riconoscitore motore;
    QVERIFY2(motore.pronto(), qPrintable(motore.messaggioErrore()));
    QList<int> passi;
    // The lambda appends each progress value the reading reports, so order and final value can be
    // checked after it returns.
    const EsitoLettura esito = motore.leggi(paginaStampata(kRighe), nullptr, [&](int p) { passi.append(p); });
    QVERIFY(esito.letto());
    const CampiLettura campi = campiDaTesto(esito.testo);
    QCOMPARE(campi.righe, QStringLiteral("4"));
    QCOMPARE(campi.lingua, QStringLiteral("Italiano"));
    QVERIFY2(campi.incipit.startsWith(QStringLiteral("Quel ramo del lago di Como, che volge a mezzogiorno, tra due")),
             qPrintable(campi.incipit));
    QVERIFY(!passi.isEmpty());
    QCOMPARE(passi.last(), 100);
    // is_sorted accepts repeated values, so the check only forbids progress going backwards.
    QVERIFY(std::is_sorted(passi.begin(), passi.end()));
}

void TestRiconoscitore::colonne_data()
{
    QTest::addColumn<QStringList>("sinistra");
    QTest::addColumn<QStringList>("destra");
    QTest::newRow("colonne pari") << kSinistra << kDestra;
    QTest::newRow("destra più corta") << kSinistra << kDestra.mid(0, 3);
    QTest::newRow("sinistra più corta") << kSinistra.mid(0, 3) << kDestra;
    // An empty right column makes colonne build a one-column page, since an empty list is never
    // appended.
    QTest::newRow("una colonna") << kSinistra << QStringList();
}

void TestRiconoscitore::colonne()
{
    QFETCH(QStringList, sinistra);
    QFETCH(QStringList, destra);
    QList<QStringList> pagina{sinistra};
    if (!destra.isEmpty())
        pagina.append(destra);
    Riconoscitore motore;
    const EsitoLettura esito = motore.leggi(paginaInColonne(pagina));
    QVERIFY(esito.letto());
    const CampiLettura campi = campiDaTesto(esito.testo);
    // Every line of both columns counts, and the incipit runs down the
    // first column before it takes the second.
    QCOMPARE(campi.righe, QString::number(sinistra.size() + destra.size()));
    // The expected incipit is every line of both columns joined by spaces. Only the first
    // min(length, kMassimoIncipit) - 20 characters are compared, so how the incipit ends is not
    // checked. For example, a 300-character text with kMassimoIncipit above 300 is compared on its
    // first 280 characters.
    const QString attesa = (sinistra + destra).join(QLatin1Char(' '));
    const int confronto = qMin(int(attesa.size()), kMassimoIncipit) - 20;
    QVERIFY2(campi.incipit.left(confronto) == attesa.left(confronto),
             qPrintable(campi.incipit + QStringLiteral("\n---\n") + esito.testo));
    QCOMPARE(campi.lingua, QStringLiteral("Italiano"));
}

void TestRiconoscitore::lingue_data()
{
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QString>("parola");
    // Whether the engine reports reading the page a second time; the Italian row expects false,
    // the Latin and English rows true.
    QTest::addColumn<bool>("riletta");
    QTest::newRow("italiano") << kRighe << "Italiano"
                              << "ristringersi" << false;
    QTest::newRow("latino") << QStringList{"Gallia est omnis divisa in partes tres, quarum unam",
                                           "incolunt Belgae, aliam Aquitani, tertiam qui ipsorum",
                                           "lingua Celtae, nostra Galli appellantur. Hi omnes",
                                           "lingua, institutis, legibus inter se differunt. Gallos",
                                           "ab Aquitanis Garumna flumen, a Belgis Matrona et",
                                           "Sequana dividit."}
                            << "Latino"
                            << "appellantur" << true;
    QTest::newRow("inglese") << QStringList{"Four score and seven years ago our fathers brought",
                                            "forth on this continent, a new nation, conceived in",
                                            "Liberty, and dedicated to the proposition that all",
                                            "men are created equal."}
                             << "Inglese"
                             << "proposition" << true;
}

void TestRiconoscitore::lingue()
{
    QFETCH(QStringList, righe);
    QFETCH(QString, lingua);
    QFETCH(QString, parola);
    QFETCH(bool, riletta);
    Riconoscitore motore;
    QList<int> passi;
    const EsitoLettura esito = motore.leggi(paginaStampata(righe), nullptr, [&](int p) { passi.append(p); });
    QVERIFY(esito.letto());
    QCOMPARE(motore.ultimaRiletta(), riletta);
    QCOMPARE(linguaDiTesto(esito.testo), lingua);
    QVERIFY2(esito.testo.contains(parola), qPrintable(esito.testo));
    // A second reading never takes the progress back.
    QVERIFY(std::is_sorted(passi.begin(), passi.end()));
    QCOMPARE(passi.last(), 100);
}

void TestRiconoscitore::datiMancanti_data()
{
    QTest::addColumn<QStringList>("presenti");
    QTest::addColumn<QString>("pacchetti");
    // The expected message ends with one package per missing language, in the order ita, lat, eng,
    // ending with a period.
    QTest::newRow("nessuna lingua") << QStringList{}
                                    << "tesseract-ocr-ita, tesseract-ocr-lat, tesseract-ocr-eng.";
    QTest::newRow("manca il latino") << QStringList{"ita", "eng"} << "tesseract-ocr-lat.";
}

void TestRiconoscitore::datiMancanti()
{
    QFETCH(QStringList, presenti);
    QFETCH(QString, pacchetti);
    QTemporaryDir cartella;
    // Only the listed .traineddata files are copied from the system folder, so the engine built on
    // this folder lacks the others.
    for (const QString &l : presenti)
        QVERIFY(QFile::copy(cartellaDatiLingueSistema() + QLatin1Char('/') + l + QStringLiteral(".traineddata"),
                            cartella.filePath(l + QStringLiteral(".traineddata"))));
    Riconoscitore motore(cartella.path());
    QVERIFY(!motore.pronto());
    QVERIFY2(motore.messaggioErrore().startsWith(QStringLiteral("Attenzione: mancano i dati delle lingue")),
             qPrintable(motore.messaggioErrore()));
    QVERIFY2(motore.messaggioErrore().endsWith(QStringLiteral("Installare i pacchetti: ") + pacchetti),
             qPrintable(motore.messaggioErrore()));
    // An engine that is not ready still answers leggi, with DatiMancanti and the same message as
    // messaggioErrore.
    const EsitoLettura esito = motore.leggi(paginaStampata(kRighe));
    QCOMPARE(esito.stato, EsitoLettura::Stato::DatiMancanti);
    QCOMPARE(esito.messaggio, motore.messaggioErrore());
}

void TestRiconoscitore::scansioneIlleggibile_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<Scansione>("cosa");
    QTest::newRow("file mancante") << QByteArray() << Scansione::Mancante;
    QTest::newRow("non è un'immagine") << QByteArray("questo non è un JPEG") << Scansione::File;
    // The length 11 is passed explicitly because the bytes contain zeros, which would otherwise
    // end the literal early.
    QTest::newRow("JPEG troncato") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) << Scansione::File;
    QTest::newRow("FIFO nessuno scrive") << QByteArray() << Scansione::Fifo;
}

void TestRiconoscitore::scansioneIlleggibile()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(Scansione, cosa);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("Prova_Foto_1.jpg"));
    std::unique_ptr<FifoPiantata> fifo;
    if (cosa == Scansione::File) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    } else if (cosa == Scansione::Fifo) {
        // The helper holds a FIFO at the scan path with a 20-second limit; with no writer, opening
        // it for reading can block.
        fifo = std::make_unique<FifoPiantata>(percorso, std::chrono::seconds(20));
        QVERIFY(fifo->creata());
    }
    Riconoscitore motore;
    const EsitoLettura esito = motore.leggiFile(percorso);
    // The check fails when the helper reports it released a waiting reader, the case the failure
    // message names.
    if (fifo)
        QVERIFY2(!fifo->lettoreLiberato(), "the reading waited on the FIFO");
    QCOMPARE(esito.stato, EsitoLettura::Stato::Illeggibile);
    // Missing files, bytes that are not an image, truncated JPEGs and FIFOs all end in the same
    // state and message.
    QCOMPARE(esito.messaggio, kMessaggioScansioneIlleggibile);
}

void TestRiconoscitore::letturaInThread()
{
    // The spies are made before avvia so no emission of finita or avanzamento is missed; wait
    // allows up to 60 seconds.
    LetturaPagina lettura(paginaStampata(kRighe));
    QSignalSpy fine(&lettura, &LetturaPagina::finita);
    QSignalSpy passi(&lettura, &LetturaPagina::avanzamento);
    lettura.avvia();
    QVERIFY(fine.wait(60000));
    // The first emission's first argument holds the EsitoLettura inside a QVariant.
    const auto esito = fine.first().first().value<EsitoLettura>();
    QVERIFY(esito.letto());
    QVERIFY(esito.testo.contains(QStringLiteral("Como")));
    QVERIFY(!passi.isEmpty());
}

void TestRiconoscitore::annulla()
{
    // A long page, cancelled as soon as it shows progress.
    QStringList molte;
    // Twelve copies give 48 lines, long enough that progress is reported before the reading ends.
    for (int k = 0; k < 12; ++k)
        molte += kRighe;
    LetturaPagina lettura(paginaStampata(molte));
    QSignalSpy fine(&lettura, &LetturaPagina::finita);
    // Connecting avanzamento to annulla on the same object cancels at the first progress report,
    // so finita must carry Annullato.
    connect(&lettura, &LetturaPagina::avanzamento, &lettura, &LetturaPagina::annulla);
    lettura.avvia();
    QVERIFY(fine.wait(60000));
    QCOMPARE(fine.first().first().value<EsitoLettura>().stato, EsitoLettura::Stato::Annullato);
}

// QTEST_MAIN supplies main, which runs every private slot above in order; the moc include provides
// the slot metadata.
QTEST_MAIN(TestRiconoscitore)
#include "tst_riconoscitore.moc"
