/*
 * Checks the small-picture code against real files in a fresh temporary folder: the reduced size
 * made by creaMiniatura, whether CacheMiniature reuses or remakes a picture as its scan is kept,
 * replaced, rewritten, removed or spoiled, and how it recovers from a damaged cache file. Helpers
 * write single-colour scans and a raw archive of records, and coloreVicino judges a picture by its
 * centre pixel. ModelloSfoglia is opened over such an archive through DocumentoArchivio to check
 * each row's roles and, with a FabbricaMiniature, that pictures arrive only for rows that have a
 * scan. A last case fills a QListWidget through MiniatureElenco twice and checks that each row
 * ends with its own picture.
 */
#include "document/documentoarchivio.h"
#include "storage/archiviopagine.h"
#include "storage/fotopagina.h"
#include "storage/schedapagina.h"
#include "thumbnails/cacheminiature.h"
#include "thumbnails/fabbricaminiature.h"
#include "thumbnails/miniatureelenco.h"
#include "thumbnails/modellosfoglia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// Registers the state enum with the meta-type system so it can be a data column in
// segueLaMarca_data and be read back with QFETCH.
Q_DECLARE_METATYPE(Miniatura::Stato)

namespace {

// A scan of one colour. BMP keeps the same size for any colour, so that a
// replaced scan can share its predecessor's size and time.
void scriviScansione(const QString &percorso, const QColor &colore, const char *formato = "JPEG",
                     QSize dimensione = QSize(620, 877))
{
    // Scan paths from percorsoFotoPagina and from the cache test lie in subfolders, which must
    // exist before the save.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QImage foto(dimensione, QImage::Format_RGB32);
    foto.fill(colore);
    // QVERIFY here returns only from this helper, but the failure is still recorded against the
    // running test.
    QVERIFY(foto.save(percorso, formato));
}

// The colour in the middle of a picture, within JPEG's error.
bool coloreVicino(const QImage &immagine, const QColor &colore)
{
    // A null picture never matches, so a missing thumbnail fails the check instead of sampling a
    // pixel of nothing.
    if (immagine.isNull())
        return false;
    const QColor c = immagine.pixelColor(immagine.width() / 2, immagine.height() / 2);
    // Each channel may differ by at most 15: dark green (0,128,0) read back as (3,124,2) passes,
    // while (0,150,0) does not.
    return qAbs(c.red() - colore.red()) < 16 && qAbs(c.green() - colore.green()) < 16
        && qAbs(c.blue() - colore.blue()) < 16;
}

// Records 1..n titled "Titolo p"; every third to be completed, every fifth
// with an attachment.
void scriviArchivio(const QString &percorso, int n)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int p = 1; p <= n; ++p) {
        TSchedaPagina s = schedaVuota();
        impostaCampo(s, Campo::Titolo, QStringLiteral("Titolo %1").arg(p));
        // This flag is what the model reports as to be completed; with p % 3 it is set on records
        // 3, 6, 9 and so on.
        impostaFlag(s, p % 3 == 0);
        if (p % 5 == 0)
            impostaCampo(s, Campo::File02, QStringLiteral("lettera.pdf"));
        // Records are the raw bytes of TSchedaPagina, back to back, so record p starts at (p - 1)
        // * sizeof(TSchedaPagina); record 15 carries both marks.
        f.write(reinterpret_cast<const char *>(&s), sizeof s);
    }
}

} // namespace

// The small pictures: made at reduced size, kept under their scan's mark,
// dropped with their scan, a damaged cache put aside; the model of the
// window of pages over an archive.
class TestMiniature : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each starts with an empty folder;
    // replacing m_dir deletes the previous one.
    void init();

    void ridotta_data();
    void ridotta();
    void segueLaMarca_data();
    void segueLaMarca();
    void cacheDanneggiata_data();
    void cacheDanneggiata();
    void righeEMarche_data();
    void righeEMarche();
    void immaginiDelModello();
    void accantoAlleRighe();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends in '/', so file names are appended to it directly.
    QString m_cartella;
};

void TestMiniature::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_cartella = m_dir->path() + QLatin1Char('/');
}

void TestMiniature::ridotta_data()
{
    QTest::addColumn<QByteArray>("formato");
    QTest::addColumn<QSize>("scansione");
    QTest::addColumn<QSize>("attesa");
    // The longest side is brought to 200 with the aspect kept: 620 × 200 / 877 = 141.4, which
    // becomes 141.
    QTest::newRow("JPEG portrait") << QByteArray("JPEG") << QSize(620, 877) << QSize(141, 200);
    QTest::newRow("JPEG landscape") << QByteArray("JPEG") << QSize(877, 620) << QSize(200, 141);
    // 400 × 800 halves to 100 × 200.
    QTest::newRow("PNG, reduced after") << QByteArray("PNG") << QSize(400, 800) << QSize(100, 200);
    // A scan already within 200 on both sides is not enlarged.
    QTest::newRow("smaller than a small picture") << QByteArray("JPEG") << QSize(120, 80) << QSize(120, 80);
}

void TestMiniature::ridotta()
{
    QFETCH(QByteArray, formato);
    QFETCH(QSize, scansione);
    QFETCH(QSize, attesa);
    // The name keeps .jpg in every row, so the PNG row expects a picture made from PNG bytes
    // stored under it.
    const QString p = m_cartella + QStringLiteral("scan.jpg");
    scriviScansione(p, Qt::darkGreen, formato.constData(), scansione);
    const QImage m = creaMiniatura(p);
    QCOMPARE(m.size(), attesa);
    QVERIFY(coloreVicino(m, Qt::darkGreen));
}

void TestMiniature::segueLaMarca_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<Miniatura::Stato>("stato");
    QTest::addColumn<QColor>("colore");
    QTest::addColumn<bool>("dallaCache");
    // dallaCache is expected true only when the second cache object hands back the stored picture
    // instead of decoding the scan again.
    QTest::newRow("unchanged: kept") << "nessuno" << Miniatura::Stato::Pronta << QColor(Qt::red) << true;
    QTest::newRow("replaced") << "sostituita" << Miniatura::Stato::Pronta << QColor(Qt::blue) << false;
    // Same size and modification time as the old scan, yet a new picture is expected, so the cache
    // must tell the scans apart by more than these two.
    QTest::newRow("replaced, same size and time")
        << "stessa marca" << Miniatura::Stato::Pronta << QColor(Qt::blue) << false;
    QTest::newRow("rewritten in place") << "riscritta" << Miniatura::Stato::Pronta << QColor(Qt::blue) << false;
    QTest::newRow("removed") << "rimossa" << Miniatura::Stato::Assente << QColor() << false;
    QTest::newRow("not a picture") << "illeggibile" << Miniatura::Stato::Illeggibile << QColor() << false;
}

void TestMiniature::segueLaMarca()
{
    QFETCH(QString, cambio);
    QFETCH(Miniatura::Stato, stato);
    QFETCH(QColor, colore);
    QFETCH(bool, dallaCache);
    const QString p = percorsoFotoPagina(m_cartella, QStringLiteral("Prova"), QStringLiteral("7"));
    // BMP, so the blue replacement has exactly the same byte size as this red scan.
    scriviScansione(p, Qt::red, "BMP");
    {
        // This first object makes and stores the picture and is destroyed at the end of the block,
        // before the scan changes.
        CacheMiniature cache(m_cartella);
        QVERIFY(cache.usabile());
        const Miniatura prima = cache.miniatura(p);
        QCOMPARE(prima.stato, Miniatura::Stato::Pronta);
        QVERIFY(!prima.dallaCache);
        QVERIFY(coloreVicino(prima.immagine, Qt::red));
    }
    // The red scan's time, later given to the replacement in the same-mark row.
    const QDateTime ora = QFileInfo(p).lastModified();
    // The pause lets a scan rewritten in place get a modification time later than ora.
    QThread::msleep(20);
    if (cambio == QLatin1String("sostituita") || cambio == QLatin1String("stessa marca")) {
        // As the program replaces a scan: written beside, renamed over.
        const QString accanto = p + QStringLiteral(".nuova");
        scriviScansione(accanto, Qt::blue, "BMP");
        if (cambio == QLatin1String("stessa marca")) {
            QFile f(accanto);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(ora, QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::remove(p));
        QVERIFY(QFile::rename(accanto, p));
    } else if (cambio == QLatin1String("riscritta")) {
        scriviScansione(p, Qt::blue, "BMP");
    } else if (cambio == QLatin1String("rimossa")) {
        QVERIFY(QFile::remove(p));
    } else if (cambio == QLatin1String("illeggibile")) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is truncated and filled with text, so decoding fails: the expected state is
        // Illeggibile with a null picture.
        f.write("not a picture at all");
    }
    // Another object, as another opening of the window would be.
    CacheMiniature cache(m_cartella);
    const Miniatura dopo = cache.miniatura(p);
    QCOMPARE(dopo.stato, stato);
    QCOMPARE(dopo.dallaCache, dallaCache);
    if (colore.isValid())
        QVERIFY(coloreVicino(dopo.immagine, colore));
    else
        QVERIFY(dopo.immagine.isNull());
    if (cambio == QLatin1String("rimossa")) {
        // Its picture is gone from the file too: a new scan at the same
        // place never finds it, whatever its mark.
        QVERIFY(cache.cercata(p, MarcaFoto{}).isNull());
    }
    // What was made from the new scan is kept.
    if (stato == Miniatura::Stato::Pronta)
        QVERIFY(cache.miniatura(p).dallaCache);
}

void TestMiniature::cacheDanneggiata_data()
{
    QTest::addColumn<QString>("danno");
    QTest::newRow("not a database") << "bytes";
    QTest::newRow("pages overwritten") << "pagine";
    QTest::newRow("cut short") << "tronca";
}

void TestMiniature::cacheDanneggiata()
{
    QFETCH(QString, danno);
    // percorsoIn gives the place of the cache file inside the program folder.
    const QString file = CacheMiniature::percorsoIn(m_cartella);
    const QString p = m_cartella + QStringLiteral("Pagine_Documenti/Prova_Foto_1.jpg");
    scriviScansione(p, Qt::darkCyan);
    if (danno == QLatin1String("bytes")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8192 bytes of one value, which is not a database at all.
        f.write(QByteArray(8192, '\x5a'));
    } else {
        // A real cache of many pictures, then damaged.
        {
            CacheMiniature cache(m_cartella);
            // 200 entries, each with its own mark {k, k, k}, so that overwriting the file past its
            // first 4096 bytes or cutting it to a third hits stored entries.
            for (int k = 0; k < 200; ++k) {
                QImage i(100, 141, QImage::Format_RGB32);
                i.fill(QColor::fromHsv(k, 200, 200));
                cache.conserva(m_cartella + QStringLiteral("x%1.jpg").arg(k), MarcaFoto{k, k, k}, i);
            }
            // The picture for p is made and stored here as well.
            QVERIFY(cache.miniatura(p).stato == Miniatura::Stato::Pronta);
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (danno == QLatin1String("pagine")) {
            QVERIFY(f.seek(4096));
            // Everything after the first 4096 bytes becomes 0x5a; the start of the file stays as
            // it was.
            f.write(QByteArray(int(f.size() - 4096), '\x5a'));
        } else {
            // The file is cut to a third of its length.
            QVERIFY(f.resize(f.size() / 3));
        }
    }
    // The damaged bytes are read before a new cache opens, so they can be compared with the file
    // it puts aside.
    const QByteArray rovinato = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    CacheMiniature cache(m_cartella);
    const Miniatura m = cache.miniatura(p);
    QCOMPARE(m.stato, Miniatura::Stato::Pronta);
    QVERIFY(coloreVicino(m.immagine, Qt::darkCyan));
    // ricreata reports that this opening put the damaged file aside and made a new one.
    QVERIFY(cache.ricreata());
    QVERIFY(cache.usabile());
    // The damaged file is kept under the cache name plus ".danneggiato", byte for byte unchanged.
    QFile messo(file + QStringLiteral(".danneggiato"));
    QVERIFY(messo.open(QIODevice::ReadOnly));
    QCOMPARE(messo.readAll(), rovinato);
    // The new file keeps what is made from now on.
    QVERIFY(cache.miniatura(p).dallaCache);
    // A second opening finds the new file sound: nothing is recreated, and p's picture comes from
    // it.
    CacheMiniature altra(m_cartella);
    QVERIFY(!altra.ricreata());
    QVERIFY(altra.miniatura(p).dallaCache);
}

void TestMiniature::righeEMarche_data()
{
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<bool>("daCompletare");
    QTest::addColumn<bool>("allegati");
    QTest::newRow("first") << 0 << "Titolo 1" << false << false;
    QTest::newRow("to complete") << 2 << "Titolo 3" << true << false;
    QTest::newRow("attachment") << 4 << "Titolo 5" << false << true;
    // kSchedeBlocco - 1 is the row of record 128, so a block holds 128 records and the next row
    // opens a new block.
    QTest::newRow("last of a block") << ModelloSfoglia::kSchedeBlocco - 1 << "Titolo 128" << false << false;
    // 129 is a multiple of 3, so this record is to be completed.
    QTest::newRow("first of the next block") << ModelloSfoglia::kSchedeBlocco << "Titolo 129" << true << false;
    // 300 is a multiple of both 3 and 5, so it carries both marks.
    QTest::newRow("both marks") << 299 << "Titolo 300" << true << true;
}

void TestMiniature::righeEMarche()
{
    QFETCH(int, riga);
    QFETCH(QString, titolo);
    QFETCH(bool, daCompletare);
    QFETCH(bool, allegati);
    const QString archivio = m_cartella + QStringLiteral("Prova.kpx");
    scriviArchivio(archivio, 300);
    DocumentoArchivio documento(m_cartella);
    documento.apri(archivio, QStringLiteral("Prova"));
    // No factory is given: only the text roles are checked here.
    ModelloSfoglia modello(documento, nullptr);
    QCOMPARE(modello.rowCount(), 300);
    const QModelIndex i = modello.index(riga);
    // Positions count from 1, rows from 0.
    QCOMPARE(i.data(ModelloSfoglia::RuoloPosizione).toInt(), riga + 1);
    QCOMPARE(i.data(ModelloSfoglia::RuoloTitolo).toString(), titolo);
    QCOMPARE(i.data(ModelloSfoglia::RuoloDaCompletare).toBool(), daCompletare);
    QCOMPARE(i.data(ModelloSfoglia::RuoloAllegati).toBool(), allegati);
    QCOMPARE(i.data(ModelloSfoglia::RuoloPercorsoFoto).toString(),
             percorsoFotoPagina(m_cartella, QStringLiteral("Prova"), QString::number(riga + 1)));
    // A screen reader reads the position and the title, then the marks.
    const QString letto = i.data(Qt::AccessibleTextRole).toString();
    QVERIFY2(letto.startsWith(QStringLiteral("Pagina %1: %2").arg(riga + 1).arg(titolo)), qPrintable(letto));
    QCOMPARE(letto.contains(QStringLiteral("da completare")), daCompletare);
    QCOMPARE(letto.contains(QStringLiteral("allegati")), allegati);
}

void TestMiniature::immaginiDelModello()
{
    // Scans for records 2 and 4 only: the others show an empty frame.
    const QString archivio = m_cartella + QStringLiteral("Prova.kpx");
    scriviArchivio(archivio, 6);
    for (int p : {2, 4})
        scriviScansione(percorsoFotoPagina(m_cartella, QStringLiteral("Prova"), QString::number(p)),
                        p == 2 ? Qt::red : Qt::blue);
    DocumentoArchivio documento(m_cartella);
    documento.apri(archivio, QStringLiteral("Prova"));
    FabbricaMiniature fabbrica(m_cartella, 2);
    ModelloSfoglia modello(documento, &fabbrica);
    // Before any request, a row with a scan is still waiting.
    QCOMPARE(modello.index(1).data(ModelloSfoglia::RuoloStatoMiniatura).toInt(),
             int(ModelloSfoglia::StatoMiniatura::Attesa));
    modello.richiediMiniature(0, 5, 3);
    const auto stato = [&](int r) {
        return ModelloSfoglia::StatoMiniatura(modello.index(r).data(ModelloSfoglia::RuoloStatoMiniatura).toInt());
    };
    const auto fatte = [&] {
        for (int r = 0; r < 6; ++r) {
            if (stato(r) == ModelloSfoglia::StatoMiniatura::Attesa)
                return false;
        }
        return true;
    };
    // QTRY_VERIFY keeps processing events, up to five seconds by default, so that pictures from
    // the factory can reach the model.
    QTRY_VERIFY(fatte());
    for (int r = 0; r < 6; ++r) {
        // Rows 1 and 3 hold records 2 and 4, the only ones with a scan.
        const bool conScansione = r == 1 || r == 3;
        QCOMPARE(stato(r),
                 conScansione ? ModelloSfoglia::StatoMiniatura::Pronta : ModelloSfoglia::StatoMiniatura::Assente);
        const QImage i = modello.index(r).data(ModelloSfoglia::RuoloMiniatura).value<QImage>();
        // Rows without a scan end as Assente with a null image, not a placeholder picture.
        QCOMPARE(i.isNull(), !conScansione);
    }
    QVERIFY(coloreVicino(modello.index(1).data(ModelloSfoglia::RuoloMiniatura).value<QImage>(), Qt::red));
    QVERIFY(coloreVicino(modello.index(3).data(ModelloSfoglia::RuoloMiniatura).value<QImage>(), Qt::blue));
}

void TestMiniature::accantoAlleRighe()
{
    const auto foto = [&](int p) {
        return percorsoFotoPagina(m_cartella, QStringLiteral("Prova"), QString::number(p));
    };
    scriviScansione(foto(1), Qt::red);
    scriviScansione(foto(3), Qt::blue);
    QListWidget lista;
    // Made a child of the list, so it is freed with it.
    auto *miniature = new MiniatureElenco(&lista);
    miniature->impostaCartella(m_cartella);
    // A first search whose pictures may come late...
    lista.addItem(QStringLiteral("vecchia"));
    // This row's picture may still be in progress when the list is cleared below.
    miniature->aggiungi(lista.item(0), foto(3));
    miniature->avvia();
    // ...then the list emptied and filled again.
    lista.clear();
    // Drops the entries of the first search before the new rows are added.
    miniature->svuota();
    for (int p : {1, 2, 3}) {
        lista.addItem(QStringLiteral("riga %1").arg(p));
        miniature->aggiungi(lista.item(lista.count() - 1), foto(p));
    }
    miniature->avvia();
    const auto centro = [&](int riga) {
        // The icon is drawn at the list's icon size and its centre pixel is sampled.
        const QImage i = lista.item(riga)->icon().pixmap(lista.iconSize()).toImage();
        return i.pixelColor(i.width() / 2, i.height() / 2);
    };
    // The loose bounds allow for JPEG's error and for scaling; QTRY_COMPARE waits until the
    // picture has arrived.
    QTRY_COMPARE(centro(0).red() > 200 && centro(0).blue() < 60, true);
    QTRY_COMPARE(centro(2).blue() > 200 && centro(2).red() < 60, true);
    // The line without a scan keeps its empty white frame.
    QCOMPARE(centro(1), QColor(Qt::white));
}

// Creates the application object that the widgets and the event loop need, then runs each private
// slot with its data rows.
QTEST_MAIN(TestMiniature)
#include "tst_miniature.moc"
