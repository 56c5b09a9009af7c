#pragma once

#include "storage/sostituzionefile.h"

#include <QString>
#include <QVector>

class TArchivioPagine;
struct TSchedaPagina;

// The incipit, line count and language a reading gives a stored record.

enum class EsitoRiempimento {
    Riempita, // at least one empty field took the text's value
    Invariata, // nothing to fill: each field had something, or the text gives nothing
    CambiataAltrove, // the record no longer holds what the reader had: left as it is
};

// Fills the empty ones of the three fields of the record at `posizione` from
// the text read from its scan, only while it still holds `attesa` (checked
// and written under the archive's lock): a field with anything typed in it
// is never touched. The archive must be open for writing; throws
// ErroreArchivio.
EsitoRiempimento riempiSchedaLetta(TArchivioPagine &archivio, int posizione, const TSchedaPagina &attesa,
                                   const QString &testo);

// The readings still owed to records that were appended to be read in the
// background: a side file of the program folder, one line per page, written
// before the record is appended and cleared when its reading is written. A
// kill in between leaves the line, and the next start (or the whole
// archive's reading) reads the page and fills the record's empty fields.
// Every call opens the file and closes it again, synced.
class LettureSospese
{
public:
    explicit LettureSospese(const QString &cartellaProgramma, const ChiamateDisco &chiamate = chiamateDiSistema());

    // "<program folder>Letture_sospese.txt".
    static QString percorsoIn(const QString &cartellaProgramma);

    bool aggiungi(const QString &archivio, int posizione) const;
    void togli(const QString &archivio, const QVector<int> &posizioni) const;
    // The archive's positions still owed a reading, in order, each once.
    QVector<int> elenco(const QString &archivio) const;

private:
    QString m_percorso;
    ChiamateDisco m_chiamate;
};
