/*
 * Carries out the commands under the scan picture: loading a picture from a file, writing a JPEG
 * copy elsewhere, and telling whether a picture is the placeholder. Both file commands ask for a
 * path through the Contesto's file dialog and report a failure by returning the placeholder they
 * were given. The optional JPEG bytes travel beside the picture, so the caller can keep them
 * paired with it.
 */
#include "editor/comandifoto.h"

#include "app/contesto.h"
#include "import/sorgentefile.h"
#include "storage/filenormale.h"
#include "storage/fotopagina.h"

#include <QFile>
#include <QFileInfo>

std::optional<QImage> caricaFoto(const Contesto &contesto, QWidget *proprietario, const QImage &segnaposto,
                                 QByteArray *jpegOriginale)
{
    RichiestaFile richiesta;
    richiesta.modo = RichiestaFile::Apri;
    richiesta.titolo = QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");
    richiesta.filtri = filtriFormatiLeggibili(true);
    const QString percorso = contesto.scegliFile(proprietario, richiesta);
    // An empty path means the user cancelled: nothing is returned and jpegOriginale is left as it
    // was.
    if (percorso.isEmpty())
        return std::nullopt;

    // A PDF gives its first page, as an import would take it.
    if (SorgenteFile::genere(percorso) == SorgenteFile::Genere::Pdf) {
        // Only the first page of the PDF is read; if there is none, the placeholder is returned
        // and jpegOriginale is emptied.
        SorgenteFile pdf({percorso}, true);
        const std::optional<PaginaInArrivo> pagina = pdf.prossima();
        if (jpegOriginale)
            *jpegOriginale = pagina ? pagina->jpeg : QByteArray();
        return pagina ? pagina->immagine : segnaposto;
    }

    // The decoder goes by the content, not the name: a JPEG saved as .bmp
    // still loads.
    QFile file;
    // A file that cannot be opened is treated like one that does not decode: a null picture, which
    // becomes the placeholder below.
    const QImage foto = apriFileNormale(file, percorso) ? decodificaFoto(file.readAll(), jpegOriginale) : QImage();
    // Emptied on failure so that no bytes stay paired with the placeholder that is returned.
    if (foto.isNull() && jpegOriginale)
        jpegOriginale->clear();
    return foto.isNull() ? segnaposto : foto;
}

QString nomeCopiaFoto(const QString &scelto)
{
    // For example, an answer of "scan" becomes "scan.jpg", while "scan.png" stays as chosen
    // because any suffix is respected; an empty answer comes back empty.
    if (scelto.isEmpty() || !QFileInfo(scelto).suffix().isEmpty())
        return scelto;
    return scelto + QStringLiteral(".jpg");
}

QImage salvaCopiaFoto(const Contesto &contesto, QWidget *proprietario, const QImage &attuale, const QImage &segnaposto,
                      const QByteArray &jpegOriginale)
{
    RichiestaFile richiesta;
    richiesta.modo = RichiestaFile::Salva;
    richiesta.titolo = QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg.");
    richiesta.filtri = {QStringLiteral("File Jpeg (*.jpg)")};
    richiesta.nomeProposto = QStringLiteral("Foto.jpg");
    richiesta.estensionePredefinita = QStringLiteral("jpg");
    richiesta.chiediSovrascrittura = true;
    const QString scelto = contesto.scegliFile(proprietario, richiesta);
    if (scelto.isEmpty())
        return attuale;

    QFile copia(nomeCopiaFoto(scelto));
    // A failed open, write or flush all return the placeholder; the QFile closes when copia goes
    // out of scope.
    if (!copia.open(QIODevice::WriteOnly | QIODevice::Truncate) || !scriviJpeg(copia, attuale, jpegOriginale)
        || !copia.flush())
        return segnaposto;
    return attuale;
}

bool eSegnaposto(const QImage &foto, const QImage &segnaposto)
{
    if (foto.isNull() || segnaposto.isNull())
        return false;
    // An equal cacheKey means the same shared image data, so the pixel comparison is skipped.
    if (foto.cacheKey() == segnaposto.cacheKey())
        return true;
    // Only an image of the same size can be a re-encoded placeholder.
    if (foto.size() != segnaposto.size())
        return false;
    // JPEG moves a colour by a few steps, most near edges; a scan of the
    // same size differs by far more almost everywhere.
    const QImage a = foto.convertToFormat(QImage::Format_RGB32);
    const QImage b = segnaposto.convertToFormat(QImage::Format_RGB32);
    // qint64, because the sum can reach 765 per pixel and would overflow an int on a large image.
    qint64 scarto = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            scarto += qAbs(qRed(ra[x]) - qRed(rb[x])) + qAbs(qGreen(ra[x]) - qGreen(rb[x]))
                + qAbs(qBlue(ra[x]) - qBlue(rb[x]));
    }
    // On average under two steps a channel.
    return scarto < qint64(a.width()) * a.height() * 3 * 2;
}
