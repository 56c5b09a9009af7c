// The import of pages from files, timed inside one process for
// scripts/bench.sh, beside what the bench takes as its baselines:
//
//   bench_importa genera CARTELLA N        N pages of Italian text, A4 at
//                                          300 dpi, as JPEG files
//   bench_importa importa PROGRAMMA CARTELLA [leggi]
//                                          the folder's files imported into
//                                          a new archive of the program
//                                          folder, through the import's own
//                                          path; with "leggi", each page's
//                                          text read as the import reads it
//   bench_importa leggi CARTELLA           the reading alone of the folder's
//                                          pages, one after the other, by
//                                          the same engine
//
// Each timed mode prints "<what> in N ms"; the engine's loading is timed
// with the reading in both reading modes.
#include "app/contesto.h"
#include "commands/pilapagine.h"
#include "document/documentoarchivio.h"
#include "import/ordinenaturale.h"
#include "import/sorgentefile.h"
#include "ocr/riconoscitore.h"
#include "storage/valorischeda.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

const char *const kParole[] = {
    "della",   "lettera",  "priore",   "convento", "anno",  "grazia", "signore", "nostro",   "scritto",
    "mano",    "fratello", "casa",     "terra",    "acqua", "pane",   "vino",    "giorno",   "notte",
    "quando",  "sempre",   "ancora",   "molto",    "poco",  "tempo",  "libro",   "carta",    "inchiostro",
    "memoria", "ricordo",  "famiglia", "padre",    "madre", "figlio", "campo",   "raccolto", "mercato",
};

// A page as a scanner gives it at 300 dpi: about forty lines of serif text,
// different on every page.
QImage paginaA4(int numero)
{
    QImage pagina(2480, 3508, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    pagina.setDotsPerMeterX(11811);
    pagina.setDotsPerMeterY(11811);
    QPainter p(&pagina);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(46);
    p.setFont(f);
    p.setPen(Qt::black);
    unsigned seme = unsigned(numero) * 2654435761u + 1;
    for (int riga = 0; riga < 40; ++riga) {
        QString testo;
        while (testo.size() < 60) {
            seme = seme * 1103515245u + 12345u;
            testo += QLatin1String(kParole[(seme >> 8) % (sizeof kParole / sizeof *kParole)]) + QLatin1Char(' ');
        }
        p.drawText(QPointF(250, 300 + riga * 75), testo.trimmed());
    }
    return pagina;
}

int genera(const QString &cartella, int quante)
{
    if (!QDir().mkpath(cartella))
        return 1;
    for (int k = 1; k <= quante; ++k) {
        QImageWriter scrittore(QDir(cartella).filePath(QStringLiteral("pagina %1.jpg").arg(k)), "jpeg");
        scrittore.setQuality(85);
        if (!scrittore.write(paginaA4(k)))
            return 1;
    }
    return 0;
}

int importa(const QString &programma, const QString &cartella, bool leggi)
{
    const QString radice = QDir(programma).absolutePath() + QLatin1Char('/');
    const QString archivio = radice + QStringLiteral("Bench.kpx");
    QFile vuoto(archivio);
    if (!QDir().mkpath(radice) || !vuoto.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    vuoto.close();
    Contesto contesto(radice);
    contesto.impostaRispostaMessaggi([](const RichiestaMessaggio &) { return int(mrOk); });
    DocumentoArchivio documento(radice);
    documento.apri(archivio, QStringLiteral("Bench"));
    ValoriScheda valori;
    valori.testi[size_t(Campo::Titolo)] = QStringLiteral("Lettere del priore");
    valori.testi[size_t(Campo::Codice)] = QStringLiteral("LP-1");
    valori.testi[size_t(Campo::Autore)] = QStringLiteral("Fra Bench");
    valori.testi[size_t(Campo::PagNum)] = QStringLiteral("1");
    documento.impostaValoriSchermo(valori);

    QElapsedTimer tempo;
    tempo.start();
    SorgenteFile sorgente({cartella}, leggi);
    const RiepilogoPila r = archiviaPagine(documento, contesto, nullptr, sorgente, leggi);
    const qint64 ms = tempo.elapsed();
    if (r.archiviate != sorgente.file().size()) {
        std::fprintf(stderr, "%d of %d pages stored\n", r.archiviate, int(sorgente.file().size()));
        return 1;
    }
    std::printf("%d pages imported in %lld ms\n", r.archiviate, static_cast<long long>(ms));
    return 0;
}

int leggiSole(const QString &cartella)
{
    QDir dir(cartella);
    QStringList nomi = dir.entryList(QDir::Files);
    ordinaNaturale(nomi);
    QElapsedTimer tempo;
    tempo.start();
    Riconoscitore motore;
    int lette = 0;
    for (const QString &nome : std::as_const(nomi))
        lette += motore.leggiFile(dir.filePath(nome)).letto() ? 1 : 0;
    const qint64 ms = tempo.elapsed();
    if (lette != nomi.size())
        return 1;
    std::printf("%d pages read in %lld ms\n", lette, static_cast<long long>(ms));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a.at(1) == QLatin1String("genera"))
        return genera(a.at(2), a.at(3).toInt());
    if ((a.size() == 4 || a.size() == 5) && a.at(1) == QLatin1String("importa"))
        return importa(a.at(2), a.at(3), a.size() == 5 && a.at(4) == QLatin1String("leggi"));
    if (a.size() == 3 && a.at(1) == QLatin1String("leggi"))
        return leggiSole(a.at(2));
    std::fprintf(stderr,
                 "uso: bench_importa genera CARTELLA N | importa PROGRAMMA CARTELLA [leggi] | leggi "
                 "CARTELLA\n");
    return 2;
}
