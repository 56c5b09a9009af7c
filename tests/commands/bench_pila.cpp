// A ten-sheet bundle with reading, timed beside the reading of the same ten
// pages alone, in one process, the two one after the other:
//   bundle:   each sheet drawn as it comes in (the feeder's part), handed to
//             the stack the feeder's window hands its sheets to, which stores
//             it (scan, record, owed reading) and reads it on its worker
//             while the next one is drawn; until the last reading is written
//             into its record and the index.
//   baseline: the ten pages, already drawn, read one after the other by one
//             engine, loaded as the stack's is.
// Prints "bundle_ms baseline_ms".
//     commands_bench_pila [prima-base]
#include "commands/pilapagine.h"
#include "document/documentoarchivio.h"
#include "ocr/riconoscitore.h"
#include "storage/archiviopagine.h"

#include "support/pagine_supporto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFogli = 10;

const char *const kRighe[] = {
    "Carissimo fratello, ti scrivo queste poche righe per darti notizie",
    "della nostra famiglia e del paese, dove tutto procede come sempre.",
    "La vendemmia di quest'anno è stata buona e il vino promette bene;",
    "nostro padre dice che non se ne vedeva uno così da molti anni.",
    "La mamma sta meglio e ha ripreso a uscire la mattina per la messa.",
    "Il maestro della scuola ha chiesto di te e ti manda i suoi saluti,",
    "come pure il farmacista e la sua signora, che non ti dimenticano.",
    "Qui si parla molto della nuova strada che porterà fino alla città",
    "e del ponte sul fiume, che dovrebbe essere finito entro la primavera.",
    "Scrivici presto e raccontaci della tua vita e del tuo lavoro laggiù.",
};

// A sheet at 300 dpi: eleven lines of a letter, the first naming its sheet.
QImage foglio(int n)
{
    QStringList righe{QStringLiteral("Foglio numero %1 della lettera.").arg(n)};
    for (const char *riga : kRighe)
        righe << QString::fromUtf8(riga);
    return paginaStampata(righe);
}

// The stack of ten sheets, to its last reading written; milliseconds, or
// a negative number on failure.
double pacco(const QString &programma)
{
    ValoriScheda schermo;
    schermo.testi[size_t(Campo::Titolo)] = QStringLiteral("Lettera");
    schermo.testi[size_t(Campo::PagNum)] = QStringLiteral("1");
    QElapsedTimer t;
    t.start();
    PilaPagine pila({programma, programma + QStringLiteral("Bench.kpx"), QStringLiteral("Bench")}, schermo, true);
    for (int n = 1; n <= kFogli; ++n) {
        const EsitoPaginaPacco esito = pila.archivia({QByteArray(), foglio(n), QString()});
        if (esito.posizione == 0) {
            std::fprintf(stderr, "not stored: %s\n", qPrintable(esito.errore));
            return -1;
        }
    }
    pila.attendi();
    if (pila.riepilogo().lettureFallite > 0) {
        std::fprintf(stderr, "%d readings failed: %s\n", pila.riepilogo().lettureFallite, qPrintable(pila.messaggio()));
        return -1;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // Read for real: the last sheet's record carries its own opening words.
    TArchivioPagine archivio;
    archivio.ApriArchivio(programma + QStringLiteral("Bench.kpx"), TArchivioPagine::Accesso::Lettura);
    const QString incipit = leggiCampo(archivio.LeggiScheda(kFogli), Campo::Incipit);
    if (!incipit.contains(QStringLiteral("numero %1").arg(kFogli))) {
        std::fprintf(stderr, "sheet %d read as: %s\n", kFogli, qPrintable(incipit));
        return -1;
    }
    return ms;
}

// The same ten pages, drawn beforehand, read on a worker thread by one
// engine loaded there, as the stack reads them.
double letturaSola()
{
    QList<QImage> fogli;
    for (int n = 1; n <= kFogli; ++n)
        fogli.append(foglio(n));
    bool riuscita = true;
    // Called as the stack calls it, with a way to stop it that is never
    // used.
    std::atomic_bool ferma{false};
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QThread> filo(QThread::create([&] {
        Riconoscitore motore;
        for (const QImage &f : fogli)
            riuscita = motore.leggi(f, &ferma).letto() && riuscita;
    }));
    filo->start();
    filo->wait();
    if (!riuscita) {
        std::fprintf(stderr, "baseline reading failed\n");
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

// "prima-base": the baseline runs first (the bench alternates).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool primaBase = argc > 1 && qstrcmp(argv[1], "prima-base") == 0;
    QTemporaryDir cartella;
    const QString programma = cartella.path() + QLatin1Char('/');
    double base = primaBase ? letturaSola() : 0;
    const double pila = pacco(programma);
    if (!primaBase)
        base = letturaSola();
    if (pila < 0 || base < 0)
        return 1;
    std::printf("%.1f %.1f\n", pila, base);
    return 0;
}
