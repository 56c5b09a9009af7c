// Every way the program makes a file in its folder gives it the one mode of
// the program's files, whatever writes it: a scan saved by the editor or
// stored by a bundle, the placeholder, an archive, the text index, the
// scanner's settings.
#include "archives/nomiarchivio.h"
#include "commands/paginepacco.h"
#include "ocr/indicetesti.h"
#include "scanner/sceltescanner.h"
#include "storage/fotopagina.h"
#include "storage/sostituzionefile.h"

#include "support/pagine_supporto.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

enum class Scrittore { ScansioneEditore, Segnaposto, ScansionePacco, ArchivioCreato, IndiceTesti, ScelteScanner };

mode_t modo(const QString &percorso)
{
    struct stat s {
    };
    return ::stat(QFile::encodeName(percorso).constData(), &s) == 0 ? s.st_mode & 07777 : mode_t(-1);
}

} // namespace

Q_DECLARE_METATYPE(Scrittore)

class TestModoFile : public QObject
{
    Q_OBJECT
private slots:
    // The usual mask of a desktop session, which would leave new files
    // readable by everyone.
    void initTestCase() { ::umask(022); }
    void unSoloModo_data();
    void unSoloModo();
};

void TestModoFile::unSoloModo_data()
{
    QTest::addColumn<Scrittore>("scrittore");
    QTest::addColumn<QStringList>("file"); // what it writes, in the program folder
    QTest::newRow("scansione salvata dall'editore")
        << Scrittore::ScansioneEditore << QStringList{"Pagine_Documenti/Prova_Foto_1.jpg"};
    QTest::newRow("segnaposto") << Scrittore::Segnaposto << QStringList{"Pagine_Documenti/Prova_Foto_1.jpg"};
    QTest::newRow("pagina di un pacco") << Scrittore::ScansionePacco
                                        << QStringList{"Pagine_Documenti/Prova_Foto_1.jpg", "Prova.kpx"};
    QTest::newRow("archivio creato") << Scrittore::ArchivioCreato << QStringList{"Prova.kpx"};
    QTest::newRow("indice dei testi") << Scrittore::IndiceTesti << QStringList{"Testi_Pagine.db"};
    QTest::newRow("scelte dello scanner") << Scrittore::ScelteScanner << QStringList{"acquisizione.ini"};
}

void TestModoFile::unSoloModo()
{
    QFETCH(Scrittore, scrittore);
    QFETCH(QStringList, file);
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    const QString scansione = percorsoFotoPagina(cartella, QStringLiteral("Prova"), QStringLiteral("1"));
    const QString archivio = cartella + QStringLiteral("Prova.kpx");
    const QImage pagina = paginaStampata({QStringLiteral("Una riga")});
    switch (scrittore) {
    case Scrittore::ScansioneEditore:
        QVERIFY(scriviFileFoto(cartella, scansione, pagina));
        break;
    case Scrittore::Segnaposto:
        QVERIFY(scriviFileSegnaposto(cartella, scansione, pagina));
        break;
    case Scrittore::ScansionePacco:
        QCOMPARE(salvaPaginaPacco(cartella, archivio, QStringLiteral("Prova"), ValoriScheda(), pagina).posizione, 1);
        break;
    case Scrittore::ArchivioCreato:
        NomiArchivio::creaArchivioVuoto(archivio);
        break;
    case Scrittore::IndiceTesti: {
        ::IndiceTesti indice(IndiceTesti::percorsoIn(cartella));
        QVERIFY(indice.scriviPagina(QStringLiteral("Prova"), 1, QStringLiteral("testo"), QStringLiteral("1")));
        break;
    }
    case Scrittore::ScelteScanner:
        QVERIFY(scriviSceltaScanner(cartella, SceltaScanner()));
        break;
    }
    for (const QString &f : file)
        QCOMPARE(QString::number(modo(cartella + f), 8), QString::number(kPermessiFile, 8));
}

QTEST_MAIN(TestModoFile)
#include "tst_modofile.moc"
