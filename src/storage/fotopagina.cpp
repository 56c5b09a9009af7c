/*
 * Builds the paths of scan files under the program folder, checks that an archive name leaves room
 * for them, and reads and writes the scans. Writing goes through preparaCartellaFotoPagine, then
 * sostituisciFile, which calls scriviJpeg on a new file before it takes the old one's place.
 * Reading goes through apriFileNormale and decodificaFoto. The JPEG bytes that reading hands back
 * can be passed unchanged to scriviFileFoto, so an untouched scan is stored byte for byte.
 */
#include "storage/fotopagina.h"

#include "storage/archiviopagine.h"
#include "storage/filenormale.h"
#include "storage/intestazionejpeg.h"
#include "storage/sostituzionefile.h"
#include "storage/testo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

QString cartellaFotoPagine(const QString &cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("Pagine_Documenti");
}

QString percorsoFotoPagina(const QString &cartellaProgramma, const QString &nomeArchivio,
                           const QString &posizione)
{
    return cartellaFotoPagine(cartellaProgramma) + QLatin1Char('/') + Testo::trim(nomeArchivio)
        + QStringLiteral("_Foto_") + Testo::trim(posizione) + QStringLiteral(".jpg");
}

bool nomeArchivioAmmessoPerFoto(const QString &nomeArchivio)
{
    // The test file name uses kMassimoSchede as its position, so it assumes no position has more
    // digits than that. Its length is counted in file-system bytes, not characters.
    const QString piuLungo = QFileInfo(percorsoFotoPagina(QString(), nomeArchivio,
                                                          QString::number(kMassimoSchede))).fileName();
    return QFile::encodeName(piuLungo).size() <= kMassimoByteNomeFile;
}

bool preparaCartellaFotoPagine(const QString &cartellaProgramma)
{
    const QString cartella = cartellaFotoPagine(cartellaProgramma);
    // mkpath also creates missing parents. The result is false only when the folder is absent and
    // cannot be made.
    return QDir(cartella).exists() || QDir().mkpath(cartella);
}

namespace {

QImage suFondoBianco(const QImage &foto)
{
    // Opaque pictures come back unchanged. Transparent ones are painted over white in RGB32, and
    // the pixel ratio and dots per metre are copied so the encoded resolution survives.
    if (!foto.hasAlphaChannel())
        return foto;
    QImage piatta(foto.size(), QImage::Format_RGB32);
    piatta.setDevicePixelRatio(foto.devicePixelRatio());
    piatta.setDotsPerMeterX(foto.dotsPerMeterX());
    piatta.setDotsPerMeterY(foto.dotsPerMeterY());
    piatta.fill(Qt::white);
    QPainter p(&piatta);
    p.drawImage(0, 0, foto);
    p.end();
    return piatta;
}

} // namespace

QImage decodificaFoto(const QByteArray &byte, QByteArray *jpegOriginale)
{
    QBuffer sorgente;
    sorgente.setData(byte);
    sorgente.open(QIODevice::ReadOnly);
    QImageReader lettore(&sorgente);
    lettore.setDecideFormatFromContent(true);
    const bool jpeg = lettore.format() == "jpeg"; // once read, the reader no longer says
    const QImage foto = lettore.read();
    if (jpegOriginale)
        *jpegOriginale = !foto.isNull() && jpeg ? byte : QByteArray();
    return foto;
}

bool scriviJpeg(QIODevice &destinazione, const QImage &foto, const QByteArray &jpegOriginale)
{
    // Kept bytes count as written only when the device takes all of them.
    if (!jpegOriginale.isEmpty())
        return destinazione.write(jpegOriginale) == jpegOriginale.size();
    // The encoder writes the picture's dots per meter as the file's
    // resolution: a scan keeps the dpi it was made at.
    QImageWriter scrittore(&destinazione, "jpeg");
    scrittore.setQuality(kQualitaJpeg);
    return scrittore.write(suFondoBianco(foto));
}

bool scriviFileFoto(const QString &cartellaProgramma, const QString &percorso, const QImage &foto,
                    const QByteArray &jpegOriginale, const ChiamateDisco &chiamate)
{
    if (!preparaCartellaFotoPagine(cartellaProgramma) || foto.isNull())
        return false;
    // Written aside and put in place at the end: a failed write (a full
    // disk) leaves the previous scan whole instead of a truncated JPEG.
    return sostituisciFile(
        percorso, [&](QIODevice &file) { return scriviJpeg(file, foto, jpegOriginale); }, nullptr, 07777, chiamate);
}

bool scriviFileSegnaposto(const QString &cartellaProgramma, const QString &percorso, const QImage &segnaposto,
                          const ChiamateDisco &chiamate)
{
    if (!preparaCartellaFotoPagine(cartellaProgramma) || segnaposto.isNull())
        return false;
    // The encoder writes each text of the picture as a comment marker,
    // "key: value", right after the file's first marker.
    QImage marcata = suFondoBianco(segnaposto);
    // The key is the text before the first colon. The value starts two characters after it,
    // skipping the colon and its space, so the encoder's "key: value" marker matches
    // kCommentoSegnaposto.
    const qsizetype duepunti = kCommentoSegnaposto.indexOf(':');
    marcata.setText(QString::fromLatin1(kCommentoSegnaposto.left(duepunti)),
                    QString::fromLatin1(kCommentoSegnaposto.mid(duepunti + 2)));
    return sostituisciFile(
        percorso, [&](QIODevice &file) { return scriviJpeg(file, marcata); }, nullptr, 07777, chiamate);
}

QImage leggiFileFoto(const QString &cartellaProgramma, const QString &percorso, QByteArray *jpegOriginale)
{
    // It is cleared first so that every early return leaves it empty.
    if (jpegOriginale)
        jpegOriginale->clear();
    if (!preparaCartellaFotoPagine(cartellaProgramma))
        return QImage();
    QFile file;
    if (!apriFileNormale(file, percorso))
        return QImage();
    return decodificaFoto(file.readAll(), jpegOriginale);
}
