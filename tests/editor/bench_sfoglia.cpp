// The window of pages, for scripts/bench-sfoglia.sh. It judges nothing:
//
//   bench_sfoglia scansioni DIR N DISTINTE
//       DISTINTE different A4 pages at 300 dpi as colour JPEG scans in DIR,
//       and DIR/Pagine_Documenti/Bench_Foto_1..N.jpg as hard links to them
//   bench_sfoglia schermo DIR ARCHIVIO
//       in one process, turn by turn: the editor showing one record (next
//       to a record not on screen, its scan loaded) beside the window of
//       pages opened at the middle record up to its first screen painted,
//       with an empty cache (frames; then every picture of the screen) and
//       with the cache filled (pictures); prints the median milliseconds of
//       each as "NAME ms"
//   bench_sfoglia miniature DIR
//       the small pictures of every scan in DIR/Pagine_Documenti made on two
//       threads from an empty cache; prints "in N ms"
//   bench_sfoglia scorri DIR ARCHIVIO      the window at the first record,
//                                          PgDn to the last; "in N ms"
//   bench_sfoglia editore DIR ARCHIVIO     the editor alone on the first

#include "app/vistaimmagine.h"
#include "document/documentoarchivio.h"
#include "editor/frmdocumenti.h"
#include "search/frmsfoglia.h"
#include "startup/finestre.h"
#include "storage/archiviopagine.h"
#include "thumbnails/cacheminiature.h"
#include "thumbnails/fabbricaminiature.h"
#include "thumbnails/modellosfoglia.h"

#include "support/supporto.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A printed page as a scanner gives it: off-white paper with grain, lines of
// text, a stamp in colour.
QImage paginaScansionata(int k)
{
    QImage pagina(2480, 3508, QImage::Format_RGB32);
    pagina.fill(QColor(246, 243, 236));
    QRandomGenerator caso(quint32(k + 1));
    {
        QPainter p(&pagina);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(46);
        p.setFont(f);
        p.setPen(QColor(30, 30, 35));
        const QString parole = QStringLiteral("lettera del notaio archivio pagina stampa copia atto registro "
                                              "anno mese giorno firma sigillo comune provincia ");
        for (int y = 300; y < 3250; y += 72) {
            const int da = int(caso.bounded(parole.size() / 2));
            p.drawText(240, y, (parole + parole).mid(da, 70));
        }
        p.setPen(QPen(QColor(180, 30, 40), 10));
        p.drawEllipse(QPoint(1900 + k * 10, 2900), 220, 220);
    }
    for (int y = 0; y < pagina.height(); ++y) {
        auto *riga = reinterpret_cast<QRgb *>(pagina.scanLine(y));
        for (int x = 0; x < pagina.width(); ++x) {
            const int g = int(caso.bounded(13)) - 6;
            const QRgb c = riga[x];
            riga[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255), qBound(0, qBlue(c) + g, 255));
        }
    }
    return pagina;
}

int scansioni(const QString &cartella, int n, int distinte)
{
    QDir().mkpath(cartella + QStringLiteral("Pagine_Documenti"));
    for (int k = 0; k < distinte; ++k) {
        QImage pagina = paginaScansionata(k);
        pagina.setDotsPerMeterX(11811);
        pagina.setDotsPerMeterY(11811);
        if (!pagina.save(cartella + QStringLiteral("pagina_%1.jpg").arg(k), "JPEG", 85))
            return 1;
    }
    for (int i = 1; i <= n; ++i) {
        const QByteArray da = QFile::encodeName(cartella + QStringLiteral("pagina_%1.jpg").arg((i - 1) % distinte));
        const QByteArray a = QFile::encodeName(cartella + QStringLiteral("Pagine_Documenti/Bench_Foto_%1.jpg").arg(i));
        ::unlink(a.constData());
        if (::link(da.constData(), a.constData()) != 0)
            return 1;
    }
    return 0;
}

void togliCache(const QString &cartella)
{
    for (const char *resto : {"", "-wal", "-shm", "-journal"})
        QFile::remove(CacheMiniature::percorsoIn(cartella) + QLatin1String(resto));
}

// Whether every record on the window's screen has its picture (or knows it
// has none).
bool schermoPronto(const TfrmSfoglia &f)
{
    const QListView *l = f.lstPagine;
    const QRect vista = l->viewport()->rect();
    const QModelIndex primo = l->indexAt(QPoint(l->gridSize().width() / 2, 1));
    if (!primo.isValid())
        return false;
    for (int r = primo.row(); r < f.modello()->rowCount(); ++r) {
        const QModelIndex i = f.modello()->index(r);
        if (!vista.intersects(l->visualRect(i)))
            break;
        if (i.data(ModelloSfoglia::RuoloStatoMiniatura).toInt() == int(ModelloSfoglia::StatoMiniatura::Attesa))
            return false;
    }
    return true;
}

struct Apertura {
    double cornici = 0; // first paint, ms
    double immagini = 0; // every picture of the screen painted, ms
};

Apertura apri(const DocumentoArchivio &documento)
{
    QElapsedTimer t;
    t.start();
    Apertura a;
    TfrmSfoglia f(contestoDiProva());
    f.impostaDocumento(documento);
    f.show();
    f.lstPagine->viewport()->repaint();
    a.cornici = double(t.nsecsElapsed()) / 1e6;
    // Woken by each picture that comes, as the window is.
    QEventLoop attesa;
    QObject::connect(f.modello(), &QAbstractItemModel::dataChanged, &attesa, [&] {
        if (schermoPronto(f))
            attesa.quit();
    });
    QTimer::singleShot(30000, &attesa, [&] {
        std::fprintf(stderr, "the pictures did not come\n");
        attesa.quit();
    });
    if (!schermoPronto(f))
        attesa.exec();
    f.lstPagine->viewport()->repaint();
    a.immagini = double(t.nsecsElapsed()) / 1e6;
    f.close();
    return a;
}

int schermo(const QString &cartella, const QString &archivio)
{
    ProgrammaDiProva programma;
    TfrmDocumenti *editor = finestre().frmDocumenti;
    editor->documento().impostaCartellaProgramma(cartella);
    editor->documento().apri(archivio, QStringLiteral("Bench"));
    editor->mostra();
    TArchivioPagine a;
    a.ApriArchivio(archivio, TArchivioPagine::Accesso::Lettura);
    const int conteggio = a.ContaSchede();
    a.ChiudiArchivio();
    const int meta = conteggio / 2;
    DocumentoArchivio documento(cartella);
    documento.apri(archivio, QStringLiteral("Bench"));
    documento.mostraPosizione(meta);
    auto *avanti = editor->findChild<VistaImmagine *>(QStringLiteral("cmdAvanti"));
    std::vector<double> editore, cornici, immagini, piena;
    // A first turn untimed: fonts, styles and the cache's driver loaded.
    togliCache(cartella);
    apri(documento);
    for (int k = 0; k < 7; ++k) {
        // Records further on each turn, so that no scan is read twice.
        editor->MostraScheda(schedaVuota(), 1 + (meta + 97 * k) % (conteggio - 1));
        QElapsedTimer t;
        t.start();
        emit avanti->clicked();
        editore.push_back(double(t.nsecsElapsed()) / 1e6);
        togliCache(cartella);
        const Apertura vuota = apri(documento);
        cornici.push_back(vuota.cornici);
        immagini.push_back(vuota.immagini);
        piena.push_back(apri(documento).immagini);
    }
    std::printf("editore %.2f\nvuota_cornici %.2f\nvuota_immagini %.2f\npiena %.2f\n", mediana(editore),
                mediana(cornici), mediana(immagini), mediana(piena));
    return 0;
}

int miniature(const QString &cartella)
{
    togliCache(cartella);
    const QDir d(cartella + QStringLiteral("Pagine_Documenti"));
    QStringList percorsi;
    for (const QString &nome : d.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        percorsi.append(d.filePath(nome));
    QElapsedTimer t;
    t.start();
    FabbricaMiniature fabbrica(cartella, 2);
    int fatte = 0;
    int pronte = 0;
    // Delivered in this thread, which sleeps between them as the window's does.
    QEventLoop attesa;
    QObject::connect(&fabbrica, &FabbricaMiniature::pronta, &attesa, [&](const QString &, const Miniatura &m) {
        ++fatte;
        pronte += m.stato == Miniatura::Stato::Pronta && !m.dallaCache;
        if (fatte == percorsi.size())
            attesa.quit();
    });
    fabbrica.richiedi(percorsi);
    if (!percorsi.isEmpty())
        attesa.exec();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (pronte != percorsi.size())
        std::fprintf(stderr, "only %d of %d made\n", pronte, int(percorsi.size()));
    std::printf("%d small pictures in %.1f ms\n", pronte, ms);
    return 0;
}

int scorri(const QString &cartella, const QString &archivio)
{
    DocumentoArchivio documento(cartella);
    documento.apri(archivio, QStringLiteral("Bench"));
    documento.mostraPosizione(1);
    QElapsedTimer t;
    t.start();
    TfrmSfoglia f(contestoDiProva());
    f.impostaDocumento(documento);
    f.show();
    QCoreApplication::processEvents();
    const int ultima = f.modello()->rowCount() - 1;
    while (f.lstPagine->currentIndex().row() < ultima) {
        QTest::keyClick(f.lstPagine, Qt::Key_PageDown);
        QCoreApplication::processEvents();
    }
    std::printf("to %d in %.1f ms\n", ultima + 1, double(t.nsecsElapsed()) / 1e6);
    return 0;
}

int editore(const QString &cartella, const QString &archivio)
{
    ProgrammaDiProva programma;
    TfrmDocumenti *editor = finestre().frmDocumenti;
    editor->documento().impostaCartellaProgramma(cartella);
    editor->documento().apri(archivio, QStringLiteral("Bench"));
    editor->mostra();
    editor->documento().mostraPosizione(1);
    QCoreApplication::processEvents();
    editor->repaint();
    std::printf("shown in 0 ms\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString lavoro = QString::fromLocal8Bit(argv[1]);
    QString cartella = QString::fromLocal8Bit(argv[2]);
    if (!cartella.endsWith(QLatin1Char('/')))
        cartella += QLatin1Char('/');
    const QString archivio = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (lavoro == QLatin1String("scansioni") && argc > 4)
        return scansioni(cartella, QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    if (lavoro == QLatin1String("schermo"))
        return schermo(cartella, archivio);
    if (lavoro == QLatin1String("miniature"))
        return miniature(cartella);
    if (lavoro == QLatin1String("scorri"))
        return scorri(cartella, archivio);
    if (lavoro == QLatin1String("editore"))
        return editore(cartella, archivio);
    return 2;
}
