#include "storage/intestazionejpeg.h"

#include "storage/filenormale.h"

#include <QFile>

const QByteArray kCommentoSegnaposto = QByteArrayLiteral("Velmora: nessuna scansione");

namespace {

int numero16(const QByteArray &byte, qsizetype k)
{
    return (uchar(byte.at(k)) << 8) | uchar(byte.at(k + 1));
}

// The markers that begin a frame: SOF0 to SOF15 but DHT (C4), JPG (C8)
// and DAC (CC), which share the range.
bool inizioFotogramma(uchar marcatore)
{
    return marcatore >= 0xc0 && marcatore <= 0xcf && marcatore != 0xc4 && marcatore != 0xc8 && marcatore != 0xcc;
}

} // namespace

bool leggiIntestazioneJpeg(const QByteArray &byte, IntestazioneJpeg *intestazione)
{
    IntestazioneJpeg scarto;
    IntestazioneJpeg &i = intestazione ? *intestazione : scarto;
    i = IntestazioneJpeg();
    if (byte.size() < 4 || uchar(byte.at(0)) != 0xff || uchar(byte.at(1)) != 0xd8)
        return false;
    qsizetype k = 2;
    while (k + 4 <= byte.size()) {
        if (uchar(byte.at(k)) != 0xff)
            return false;
        const uchar marcatore = uchar(byte.at(k + 1));
        // Fill bytes before a marker.
        if (marcatore == 0xff) {
            ++k;
            continue;
        }
        const int lunghezza = numero16(byte, k + 2);
        const qsizetype corpo = k + 4;
        const qsizetype fine = k + 2 + lunghezza;
        if (lunghezza < 2 || fine > byte.size())
            return false;
        if (marcatore == 0xe0 && lunghezza >= 14 && byte.mid(corpo, 5) == QByteArrayLiteral("JFIF\0")) {
            const int unita = uchar(byte.at(corpo + 7));
            const int x = numero16(byte, corpo + 8);
            const int y = numero16(byte, corpo + 10);
            // 1: per inch; 2: per centimetre.
            if (unita == 1) {
                i.dpiX = x;
                i.dpiY = y;
            } else if (unita == 2) {
                i.dpiX = qRound(x * 2.54);
                i.dpiY = qRound(y * 2.54);
            }
        } else if (marcatore == 0xfe) {
            i.commenti.append(byte.mid(corpo, lunghezza - 2));
        } else if (inizioFotogramma(marcatore)) {
            if (lunghezza < 8)
                return false;
            i.altezza = numero16(byte, corpo + 1);
            i.larghezza = numero16(byte, corpo + 3);
            i.componenti = uchar(byte.at(corpo + 5));
            return i.larghezza > 0 && i.altezza > 0 && i.componenti > 0;
        } else if (marcatore == 0xda || marcatore == 0xd9) {
            return false;
        }
        k = fine;
    }
    return false;
}

bool scansioneSegnaposto(const QString &percorso)
{
    QFile file;
    if (!apriFileNormale(file, percorso))
        return false;
    // The comment comes right after the file's first marker.
    // The frame header may lie past the bytes read: the comments before it
    // count all the same.
    IntestazioneJpeg i;
    leggiIntestazioneJpeg(file.read(4096), &i);
    return i.commenti.contains(kCommentoSegnaposto);
}
