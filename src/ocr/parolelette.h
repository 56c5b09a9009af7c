#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace tesseract {
class TessBaseAPI;
}

// The words of a page as the recognition found them, each with where it
// lies on the picture: what the searchable PDF lays over the scan, kept in
// the text index beside the page's text so that a page already read is
// never read again to export it.
struct ParolaLetta {
    QString testo;
    // The word's box, in pixels of the picture read.
    QRect riquadro;
    // The top and bottom of its line: the words of a line share them, so
    // a viewer reads them as one line.
    int alto = 0;
    int basso = 0;

    bool operator==(const ParolaLetta &altra) const
    {
        return testo == altra.testo && riquadro == altra.riquadro && alto == altra.alto && basso == altra.basso;
    }
};

struct ParoleLette {
    // The picture's size in pixels, which the boxes are measured against.
    QSize dimensione;
    QVector<ParolaLetta> parole;

    bool operator==(const ParoleLette &altre) const { return dimensione == altre.dimensione && parole == altre.parole; }
};

// The words of the page the engine has just recognised, in reading order.
ParoleLette paroleDalMotore(tesseract::TessBaseAPI *motore, QSize dimensione);

// The words as the index keeps them, and back; false for bytes that are not
// such (the page is then read again).
QByteArray codificaParole(const ParoleLette &parole);
bool decodificaParole(const QByteArray &byte, ParoleLette *parole);

// The digest of a scan file's content; empty when it cannot be read. A save
// that writes the very scan again (a record edited, its picture untouched)
// keeps the page's text: only the content tells it from another scan.
QString improntaScansione(const QString &percorso);
QString improntaDi(const QByteArray &byte);
