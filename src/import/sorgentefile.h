#pragma once

#include "storage/sorgentepagine.h"

#include <QStringList>

#include <memory>

// The pages of files already on disk, for an import: pictures (JPEG, PNG,
// BMP, TIFF with all its pages, and whatever else the picture decoders read)
// and PDF documents, every page.
//
// The files given and a folder's files come in natural order ("p2" before
// "p10"); a folder is read one level deep, its hidden files left out.
// A JPEG comes with its very bytes, to be stored as they are; so does a PDF
// page that is one JPEG laid over the whole page (StrutturaPdf); any other
// PDF page is rendered at 300 dpi, any other picture decoded with the
// resolution its file records, both to be encoded once. What cannot be read
// is skipped and named, with the reason, in saltate().
class SorgenteFile : public SorgentePagine
{
public:
    // `decodificaJpeg`: whether a JPEG kept as bytes comes decoded too, for
    // the reading of its text; without it only its header is checked, and
    // an import that does not read moves the bytes and nothing more.
    explicit SorgenteFile(const QStringList &percorsi, bool decodificaJpeg = true);
    ~SorgenteFile() override;

    std::optional<PaginaInArrivo> prossima() override;
    QStringList saltate() const override;
    int totale() const override;

    // The files the pages come from, in the order they are read.
    QStringList file() const;

    // What a file holds, judged by its content, never its name.
    enum class Genere { Illeggibile, Sconosciuto, Jpeg, Immagine, Pdf };
    static Genere genere(const QString &percorso);

    // The resolution a PDF page is rendered at.
    static constexpr int kDpiPdf = 300;

private:
    struct Stato;
    std::unique_ptr<Stato> d;
};

// The open-file dialog's filters for every format SorgenteFile reads: all
// of them first, then one entry per format; PDF only `conPdf`.
QStringList filtriFormatiLeggibili(bool conPdf);
