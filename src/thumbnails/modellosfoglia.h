#pragma once

#include "thumbnails/cacheminiature.h"

#include <QAbstractListModel>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>

class DocumentoArchivio;
class FabbricaMiniature;

// Every record of the open archive as one row, in position order (row r is
// position r + 1): its position, the start of its title, its marks and the
// small picture of its scan. The records are read from the document in
// blocks when a row is first asked for, and only a bounded number of blocks
// and pictures is kept: an archive of any size opens at once and costs the
// same memory. Pictures not at hand are asked of the maker (nearest the
// current row first) and the rows change when they come.
class ModelloSfoglia : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Ruolo {
        RuoloPosizione = Qt::UserRole + 1, // int, from 1
        RuoloTitolo, // QString, trimmed
        RuoloDaCompletare, // bool
        RuoloAllegati, // bool: at least one attachment
        RuoloPercorsoFoto, // QString
        RuoloMiniatura, // QImage, null until made
        RuoloStatoMiniatura, // int, a StatoMiniatura
    };
    enum class StatoMiniatura { Attesa, Pronta, Assente, Illeggibile };

    // The records per block read at once.
    static constexpr int kSchedeBlocco = 128;

    // The maker may be null: no picture is ever asked for.
    ModelloSfoglia(const DocumentoArchivio &documento, FabbricaMiniature *fabbrica, QObject *parent = nullptr);

    int rowCount(const QModelIndex &genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override;

    // The rows on screen, from prima to ultima, and the current one: asks
    // for the pictures not at hand, the nearest to the current row first,
    // then a screen's worth after and before the visible ones, so that a
    // step or a page finds them made. What was asked before and is not
    // asked now is dropped.
    void richiediMiniature(int prima, int ultima, int corrente);

    // A cache read in this thread: the pictures of the screen already kept
    // are taken from it at once (within a few milliseconds, the rest going
    // to the maker), so that a window opened again shows its first screen
    // whole. Null: every picture comes from the maker.
    void impostaCache(CacheMiniature *cache) { m_cache = cache; }

    // What a screen reader reads for a record: its position and its title,
    // then its marks.
    static QString testoAccessibile(int posizione, const QString &titolo, bool daCompletare, bool allegati);

private:
    struct Riga {
        QString titolo;
        bool daCompletare = false;
        bool allegati = false;
    };
    const Riga *riga(int r) const;
    QString percorsoFoto(int r) const;
    void arrivata(const QString &percorso, const Miniatura &miniatura);
    // Keeps what came for a path.
    void prendi(const QString &percorso, const Miniatura &miniatura);

    const DocumentoArchivio &m_documento;
    FabbricaMiniature *m_fabbrica;
    CacheMiniature *m_cache = nullptr;
    int m_conteggio = 0;
    mutable QCache<int, QVector<Riga>> m_blocchi;
    // Pictures made, by scan path; the cost is kilobytes.
    QCache<QString, QImage> m_immagini;
    // Scans found missing or unreadable.
    QCache<QString, StatoMiniatura> m_senza;
    // The paths asked for and their rows.
    QHash<QString, int> m_richieste;
};
