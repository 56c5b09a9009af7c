/*
 * Turns a list of paths into pages, handed over one per call. The constructor expands folders into
 * Stato::file in natural order and sums each file's page count. prossima() then opens the files in
 * that order through apri, which gives the first page. For the calls after it, Stato holds the
 * open file: a picture reader, or a poppler document with its mapped bytes and StrutturaPdf. Every
 * file or page that fails is recorded in saltate with its reason.
 */
#include "import/sorgentefile.h"

#include "import/ordinenaturale.h"
#include "import/strutturapdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <poppler-qt6.h>

#include <cmath>

namespace {

// Reasons written after the file or page name, as in "doc.pdf, pagina 2: PDF danneggiato".
const QString kNonLeggibile = QStringLiteral("file non leggibile");
const QString kFormatoSconosciuto = QStringLiteral("formato non riconosciuto");
const QString kImmagineDanneggiata = QStringLiteral("immagine danneggiata");
const QString kPdfDanneggiato = QStringLiteral("PDF danneggiato");
const QString kPdfProtetto = QStringLiteral("PDF protetto da password");
const QString kCartellaNonLeggibile = QStringLiteral("cartella non leggibile");

int puntiPerMetro(double dpi)
{
    // Inches to meters: 300 dpi / 0.0254 = 11811.02, rounded to 11811 dots per meter.
    return int(std::lround(dpi / 0.0254));
}

// A PDF may carry a few bytes of anything before its header.
bool inizioPdf(const QByteArray &testa)
{
    const qsizetype p = testa.indexOf("%PDF-");
    // genere passes only the first 1024 bytes, so the marker must start within them.
    return p >= 0 && p < 1024;
}

// The JPEG's size from its header alone, without decoding it.
QSize dimensioneJpeg(const QByteArray &jpeg)
{
    // QImageReader::size() reads only the header; a header it cannot read gives an invalid QSize,
    // which apri and paginaPdf take as damage.
    QBuffer b;
    b.setData(jpeg);
    b.open(QIODevice::ReadOnly);
    QImageReader lettore(&b, "jpeg");
    return lettore.size();
}

} // namespace

// State shared by prossima, apri and the page readers. While lettore or pdf is set, a file still
// has pages to give, and prossima asks that file first.
struct SorgenteFile::Stato {
    QStringList file;
    bool decodificaJpeg = true;
    qsizetype prossimoFile = 0;
    QStringList saltate;
    // The constructor's count, for progress: pages that are later skipped are counted all the
    // same.
    int totale = 0;

    // The file whose pages are being handed over, when it has several.
    QString nome;
    int pagina = 0;
    int pagine = 0;
    std::unique_ptr<QImageReader> lettore;
    std::unique_ptr<Poppler::Document> pdf;
    // Stays open as long as the PDF does, because StrutturaPdf reads through its memory map.
    QFile filePdf;
    std::unique_ptr<StrutturaPdf> struttura;

    void salta(const QString &nomeFile, const QString &motivo)
    {
        saltate.append(QStringLiteral("%1: %2").arg(nomeFile, motivo));
    }
    // Called before pagina is advanced: with pagina 2 of a 5-page file it gives "scan.tif, pagina
    // 3". A single-page file keeps its bare name.
    QString origine() const { return pagine > 1 ? QStringLiteral("%1, pagina %2").arg(nome).arg(pagina + 1) : nome; }
    // struttura goes before filePdf closes, since closing unmaps the bytes its view points at.
    // Clearing lettore and pdf tells prossima the file is done.
    void chiudi()
    {
        lettore.reset();
        struttura.reset();
        pdf.reset();
        filePdf.close();
        pagina = pagine = 0;
    }
    std::optional<PaginaInArrivo> apri(const QString &percorso);
    std::optional<PaginaInArrivo> paginaImmagine();
    std::optional<PaginaInArrivo> paginaPdf();
};

// The first bytes decide. The JPEG start marker means a JPEG, and a PDF marker in the first
// kilobyte means a PDF. Otherwise an installed picture decoder must recognise the content. A
// missing file, a folder or a failed open is Illeggibile.
SorgenteFile::Genere SorgenteFile::genere(const QString &percorso)
{
    QFile f(percorso);
    if (!QFileInfo(percorso).isFile() || !f.open(QIODevice::ReadOnly))
        return Genere::Illeggibile;
    const QByteArray testa = f.read(1024);
    if (testa.startsWith("\xff\xd8\xff"))
        return Genere::Jpeg;
    if (inizioPdf(testa))
        return Genere::Pdf;
    f.seek(0);
    QImageReader lettore(&f);
    lettore.setDecideFormatFromContent(true);
    return lettore.canRead() ? Genere::Immagine : Genere::Sconosciuto;
}

std::optional<PaginaInArrivo> SorgenteFile::Stato::apri(const QString &percorso)
{
    nome = QFileInfo(percorso).fileName();
    switch (genere(percorso)) {
    case Genere::Illeggibile:
        salta(nome, kNonLeggibile);
        return std::nullopt;
    case Genere::Sconosciuto:
        salta(nome, kFormatoSconosciuto);
        return std::nullopt;
    // A JPEG file is always one page. It returns at once and leaves lettore and pdf empty, so
    // prossima goes on to the next file.
    case Genere::Jpeg: {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly)) {
            salta(nome, kNonLeggibile);
            return std::nullopt;
        }
        PaginaInArrivo p;
        p.jpeg = f.readAll();
        p.origine = nome;
        if (decodificaJpeg)
            p.immagine = QImage::fromData(p.jpeg, "jpeg");
        // When decoded, a null image counts as damage; when not decoded, only a header that gives
        // no size does.
        if (decodificaJpeg ? p.immagine.isNull() : !dimensioneJpeg(p.jpeg).isValid()) {
            salta(nome, kImmagineDanneggiata);
            return std::nullopt;
        }
        return p;
    }
    case Genere::Immagine:
        lettore = std::make_unique<QImageReader>(percorso);
        lettore->setDecideFormatFromContent(true);
        // A reader that cannot tell the count reports 0, which is read as one page.
        pagine = std::max(1, lettore->imageCount());
        return paginaImmagine();
    case Genere::Pdf: {
        filePdf.setFileName(percorso);
        pdf = Poppler::Document::load(percorso);
        if (!pdf || !filePdf.open(QIODevice::ReadOnly)) {
            salta(nome, kPdfDanneggiato);
            chiudi();
            return std::nullopt;
        }
        if (pdf->isLocked()) {
            salta(nome, kPdfProtetto);
            chiudi();
            return std::nullopt;
        }
        pdf->setRenderHint(Poppler::Document::Antialiasing);
        pdf->setRenderHint(Poppler::Document::TextAntialiasing);
        pagine = pdf->numPages();
        if (pagine <= 0) {
            salta(nome, kPdfDanneggiato);
            chiudi();
            return std::nullopt;
        }
        // Mapping can fail; struttura then stays empty and every page is rendered.
        if (const uchar *mappa = filePdf.map(0, filePdf.size())) {
            struttura =
                std::make_unique<StrutturaPdf>(QByteArrayView(reinterpret_cast<const char *>(mappa), filePdf.size()));
            // Two readers that disagree on the pages: poppler alone is
            // trusted, and every page rendered.
            if (struttura->pagine() != pagine)
                struttura.reset();
        }
        return paginaPdf();
    }
    }
    return std::nullopt;
}

std::optional<PaginaInArrivo> SorgenteFile::Stato::paginaImmagine()
{
    if (pagina < pagine) {
        // A read leaves the reader on the page it read.
        PaginaInArrivo p;
        p.origine = origine();
        // A failed step ends the file, and its remaining pages are lost.
        if (pagina > 0 && !lettore->jumpToNextImage()) {
            salta(p.origine, kImmagineDanneggiata);
            chiudi();
            return std::nullopt;
        }
        p.immagine = lettore->read();
        ++pagina;
        if (!p.immagine.isNull())
            return p;
        // A damaged page of a file of several may leave the reader anywhere:
        // the rest of the file is given up with it.
        salta(p.origine, kImmagineDanneggiata);
    }
    // Out of pages or given up: chiudi clears lettore, so prossima opens the next file.
    chiudi();
    return std::nullopt;
}

std::optional<PaginaInArrivo> SorgenteFile::Stato::paginaPdf()
{
    // An unreadable page is named in saltate and the loop tries the next page. Pictures differ:
    // there, damage ends the whole file.
    while (pagina < pagine) {
        const int indice = pagina++;
        PaginaInArrivo p;
        p.origine = pagine > 1 ? QStringLiteral("%1, pagina %2").arg(nome).arg(indice + 1) : nome;
        const std::unique_ptr<Poppler::Page> pag = pdf->page(indice);
        if (!pag) {
            salta(p.origine, kPdfDanneggiato);
            continue;
        }
        if (struttura) {
            const StrutturaPdf::Immagine img = struttura->immaginePagina(indice);
            if (!img.jpeg.isEmpty()) {
                const QSize attesa(img.larghezza, img.altezza);
                QImage decodificata = decodificaJpeg ? QImage::fromData(img.jpeg, "jpeg") : QImage();
                const QSize trovata = decodificaJpeg ? decodificata.size() : dimensioneJpeg(img.jpeg);
                // A size that differs from the dictionary's Width and Height, or a zero size,
                // falls through to rendering.
                if (trovata == attesa && !attesa.isEmpty()) {
                    // The page's size says the scan's resolution, whatever
                    // the JPEG's own header claims.
                    const double pollici = pag->pageSizeF().width() / 72.0;
                    if (!decodificata.isNull() && pollici > 0) {
                        // Worked: a page 612 points wide is 8.5 inches. A 2550-pixel JPEG across
                        // it is 300 dpi, which gives 11811 dots per meter.
                        const int dpm = puntiPerMetro(attesa.width() / pollici);
                        decodificata.setDotsPerMeterX(dpm);
                        decodificata.setDotsPerMeterY(dpm);
                    }
                    p.jpeg = img.jpeg;
                    p.immagine = decodificata;
                    return p;
                }
            }
        }
        p.immagine = pag->renderToImage(kDpiPdf, kDpiPdf);
        if (p.immagine.isNull()) {
            salta(p.origine, kPdfDanneggiato);
            continue;
        }
        p.immagine.setDotsPerMeterX(puntiPerMetro(kDpiPdf));
        p.immagine.setDotsPerMeterY(puntiPerMetro(kDpiPdf));
        return p;
    }
    chiudi();
    return std::nullopt;
}

// The given paths are sorted first, and each folder expands in place with its own entries sorted
// separately. The filter lacks Hidden and Dirs, so hidden files and subfolders stay out.
SorgenteFile::SorgenteFile(const QStringList &percorsi, bool decodificaJpeg)
    : d(std::make_unique<Stato>())
{
    d->decodificaJpeg = decodificaJpeg;
    QStringList dati = percorsi;
    ordinaNaturale(dati);
    for (const QString &percorso : std::as_const(dati)) {
        const QFileInfo info(percorso);
        if (!info.isDir()) {
            d->file.append(percorso);
            continue;
        }
        QDir cartella(percorso);
        if (!cartella.isReadable()) {
            d->salta(info.fileName(), kCartellaNonLeggibile);
            continue;
        }
        QStringList nomi = cartella.entryList(QDir::Files | QDir::System);
        ordinaNaturale(nomi);
        for (const QString &nome : std::as_const(nomi))
            d->file.append(cartella.filePath(nome));
    }
    // What each file will give, as far as its header tells, for the
    // progress of the import.
    for (const QString &percorso : std::as_const(d->file)) {
        // Pictures and JPEGs are counted from what their decoders report. PDFs are loaded by
        // poppler for their page count; a locked one counts 0, as do unreadable and unknown files.
        switch (genere(percorso)) {
        case Genere::Jpeg:
            ++d->totale;
            break;
        case Genere::Immagine:
            d->totale += std::max(1, QImageReader(percorso).imageCount());
            break;
        case Genere::Pdf:
            if (const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(percorso))
                d->totale += pdf->isLocked() ? 0 : pdf->numPages();
            break;
        default:
            break;
        }
    }
}

SorgenteFile::~SorgenteFile() = default;

std::optional<PaginaInArrivo> SorgenteFile::prossima()
{
    // Loops until a page comes out or the files run out. An open file is drained first; a file
    // that apri skips yields nothing, so the loop opens the next one.
    for (;;) {
        if (d->lettore) {
            if (std::optional<PaginaInArrivo> p = d->paginaImmagine())
                return p;
            continue;
        }
        if (d->pdf) {
            if (std::optional<PaginaInArrivo> p = d->paginaPdf())
                return p;
            continue;
        }
        if (d->prossimoFile >= d->file.size())
            return std::nullopt;
        // prossimoFile advances before apri, so a skipped file is never tried again.
        if (std::optional<PaginaInArrivo> p = d->apri(d->file.at(d->prossimoFile++)))
            return p;
    }
}

QStringList SorgenteFile::saltate() const
{
    return d->saltate;
}

int SorgenteFile::totale() const
{
    return d->totale;
}

QStringList SorgenteFile::file() const
{
    return d->file;
}

// Lists only the formats whose decoder QImageReader reports, so WebP appears only when its plugin
// is present. The combined entry is built from the same filtered list.
QStringList filtriFormatiLeggibili(bool conPdf)
{
    struct Formato {
        const char *decodificatore;
        const char *descrizione;
        const char *estensioni;
    };
    static const Formato formati[] = {
        {"jpeg", "Immagine JPEG", "*.jpg *.jpeg"}, {"bmp", "Immagine Bitmap", "*.bmp"},
        {"png", "Immagine PNG", "*.png"},          {"tiff", "Immagine TIFF", "*.tif *.tiff"},
        {"gif", "Immagine GIF", "*.gif"},          {"webp", "Immagine WebP", "*.webp"},
    };
    const QList<QByteArray> disponibili = QImageReader::supportedImageFormats();
    QStringList voci;
    QStringList tutte;
    for (const Formato &f : formati) {
        if (!disponibili.contains(f.decodificatore))
            continue;
        voci.append(QStringLiteral("%1 (%2)").arg(QLatin1String(f.descrizione), QLatin1String(f.estensioni)));
        tutte.append(QLatin1String(f.estensioni));
    }
    if (conPdf) {
        voci.append(QStringLiteral("Documento PDF (*.pdf)"));
        tutte.append(QStringLiteral("*.pdf"));
    }
    voci.prepend(QStringLiteral("Tutti i formati leggibili (%1)").arg(tutte.join(QLatin1Char(' '))));
    return voci;
}
