#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// One page on its way into the archive, from the scanner's feeder or from a
// file, before it becomes a record.
struct PaginaInArrivo {
    // The scan as it will be stored, when the source already holds it as a
    // JPEG that must be kept byte for byte; empty when `immagine` is to be
    // encoded once at the scans' quality.
    QByteArray jpeg;
    // The page decoded, for the reading of its text (and for the encoding
    // when `jpeg` is empty). Its dots per metre carry the resolution.
    QImage immagine;
    // Where the page comes from, as the summary names it: "lettera.pdf,
    // pagina 3", "Foglio 6".
    QString origine;
};

// Pages handed over one at a time, so that a stack of a thousand pages is
// never held in memory at once. A source is used by one thread at a time,
// but not necessarily the one that made it.
class SorgentePagine
{
public:
    virtual ~SorgentePagine() = default;

    // The next page, or nothing when the source is exhausted. What cannot be
    // read is skipped here and recorded in `saltate()`, never returned.
    virtual std::optional<PaginaInArrivo> prossima() = 0;

    // What was skipped so far, each with its reason, in Italian:
    // "appunti.odt: formato non riconosciuto".
    virtual QStringList saltate() const = 0;

    // How many pages the source expects to give, when it knows; -1 when it
    // cannot tell before the end (a feeder, a folder still being walked).
    virtual int totale() const { return -1; }
};
