/*
 * Turns the words the engine recognised into boxed words with their line's top and bottom, packs
 * them into bytes for the text index and back, and takes SHA-1 digests of bytes or of a scan file.
 * paroleDalMotore walks the engine's result word by word, carrying the box of the current text
 * line across its words. codificaParole writes a fixed layout that decodificaParole accepts only
 * when format, sizes, count and length all agree.
 */
#include "ocr/parolelette.h"

#include "storage/filenormale.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>

namespace {

// The layout's own number, first in the bytes: a layout this version does
// not know reads as none, and the page is read again.
constexpr quint8 kFormatoParole = 1;

} // namespace

ParoleLette paroleDalMotore(tesseract::TessBaseAPI *motore, QSize dimensione)
{
    ParoleLette lette;
    lette.dimensione = dimensione;
    std::unique_ptr<tesseract::ResultIterator> it(motore ? motore->GetIterator() : nullptr);
    if (!it)
        return lette;
    int lineaAlto = 0;
    int lineaBasso = 0;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (it->BoundingBox(tesseract::RIL_TEXTLINE, &x0, &y0, &x1, &y1)) {
                lineaAlto = y0;
                lineaBasso = y1;
            }
        }
        const std::unique_ptr<char[]> testo(it->GetUTF8Text(tesseract::RIL_WORD));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!testo || !it->BoundingBox(tesseract::RIL_WORD, &x0, &y0, &x1, &y1))
            continue;
        const QString parola = QString::fromUtf8(testo.get()).trimmed();
        if (parola.isEmpty() || x1 <= x0 || y1 <= y0)
            continue;
        // The second QPoint is inclusive, hence the minus one: x0 10, x1 30 gives a box 20 wide.
        lette.parole.append(
            {parola, QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)), qMin(lineaAlto, y0), qMax(lineaBasso, y1)});
    } while (it->Next(tesseract::RIL_WORD));
    return lette;
}

QByteArray codificaParole(const ParoleLette &parole)
{
    QByteArray byte;
    QDataStream s(&byte, QIODevice::WriteOnly);
    // Both sides pin the stream version, so the bytes mean the same when read back.
    s.setVersion(QDataStream::Qt_6_0);
    s << kFormatoParole << qint32(parole.dimensione.width()) << qint32(parole.dimensione.height())
      << qint32(parole.parole.size());
    for (const ParolaLetta &p : parole.parole)
        s << p.testo << qint32(p.riquadro.x()) << qint32(p.riquadro.y()) << qint32(p.riquadro.width())
          << qint32(p.riquadro.height()) << qint32(p.alto) << qint32(p.basso);
    return byte;
}

bool decodificaParole(const QByteArray &byte, ParoleLette *parole)
{
    QDataStream s(byte);
    s.setVersion(QDataStream::Qt_6_0);
    quint8 formato = 0;
    qint32 larghezza = 0, altezza = 0, quante = 0;
    s >> formato >> larghezza >> altezza >> quante;
    // A word takes more than one byte, so a count past the byte length cannot be real; it would
    // only make reserve ask for too much.
    if (s.status() != QDataStream::Ok || formato != kFormatoParole || larghezza <= 0 || altezza <= 0 || quante < 0
        || quante > byte.size())
        return false;
    ParoleLette lette;
    lette.dimensione = QSize(larghezza, altezza);
    lette.parole.reserve(quante);
    for (qint32 k = 0; k < quante; ++k) {
        ParolaLetta p;
        qint32 x = 0, y = 0, w = 0, h = 0, alto = 0, basso = 0;
        s >> p.testo >> x >> y >> w >> h >> alto >> basso;
        p.riquadro = QRect(x, y, w, h);
        p.alto = alto;
        p.basso = basso;
        lette.parole.append(p);
    }
    // Bytes left over mean another layout; on any failure *parole is left untouched.
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return false;
    if (parole)
        *parole = lette;
    return true;
}

QString improntaDi(const QByteArray &byte)
{
    return QString::fromLatin1(QCryptographicHash::hash(byte, QCryptographicHash::Sha1).toHex());
}

QString improntaScansione(const QString &percorso)
{
    QFile file;
    if (!apriFileNormale(file, percorso))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    // A read that fails part-way yields an empty digest, as an unopenable file does.
    if (!h.addData(&file))
        return {};
    return QString::fromLatin1(h.result().toHex());
}
