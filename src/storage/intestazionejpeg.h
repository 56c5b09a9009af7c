#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// What a JPEG file says of itself before its picture: its size in pixels,
// its samples, its resolution and its comments. Read from the markers
// alone, without decoding anything, so that a long work over many scans
// (the searchable PDF, the archive's reading) pays for a few bytes each.
struct IntestazioneJpeg {
    int larghezza = 0;
    int altezza = 0;
    // 1 grey, 3 colour, 4 CMYK or YCCK.
    int componenti = 0;
    // Dots per inch when the file says them; 0 otherwise.
    int dpiX = 0;
    int dpiY = 0;
    // The text of every comment marker, in order.
    QByteArrayList commenti;
};

// False when the bytes do not begin as a JPEG or end before its frame
// header; what was found before that is given all the same. Only the bytes
// up to the frame header are needed.
bool leggiIntestazioneJpeg(const QByteArray &byte, IntestazioneJpeg *intestazione);

// The comment that marks a scan file holding the placeholder picture: a
// record saved without a scan of its own still gets a file, and this tells
// it from a scan.
extern const QByteArray kCommentoSegnaposto;

// Whether the scan file at the path holds the placeholder picture (reads
// its first bytes only). False for a missing or unreadable file.
bool scansioneSegnaposto(const QString &percorso);
