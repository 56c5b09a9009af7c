#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Just enough of a PDF's structure to tell whether a page is one JPEG image
// laid over the whole page, and to hand back that JPEG's very bytes. A page
// a scanner or a digitisation service made is usually exactly that, and
// rendering it would encode once more what is already the scan.
//
// Everything not understood (encryption, filters other than Flate on the
// page's drawing, an image with a mask or a colour space of its own, a page
// that draws anything else) gives no bytes: the page is then rendered, which
// is always right. The reader never trusts a length or an offset it has not
// checked against the file's size, and bounds its recursion, so a damaged or
// hostile file costs a rendering, never a crash.
class StrutturaPdf
{
public:
    // The file's bytes; they must outlive the reader (a mapped file).
    explicit StrutturaPdf(QByteArrayView dati);
    ~StrutturaPdf();
    StrutturaPdf(const StrutturaPdf &) = delete;
    StrutturaPdf &operator=(const StrutturaPdf &) = delete;

    // The pages found in the page tree, in the document's order; 0 when the
    // structure could not be read (or is encrypted).
    int pagine() const;

    // The page's JPEG bytes when the page is one such image and nothing
    // else (empty otherwise), with the size in pixels the page's image
    // claims, for a check against the decoded bytes.
    struct Immagine {
        QByteArray jpeg;
        int larghezza = 0;
        int altezza = 0;
    };
    Immagine immaginePagina(int indice) const;

private:
    struct Dati;
    std::unique_ptr<Dati> d;
};
