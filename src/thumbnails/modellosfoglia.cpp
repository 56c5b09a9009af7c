/*
 * A flat list model over the archive's records that reads rows in blocks on demand and tracks each
 * row's scan picture. Titles and flags come from riga, which reads kSchedeBlocco records at a time
 * into m_blocchi; pictures and picture states live in m_immagini and m_senza, keyed by scan path.
 * richiediMiniature orders the rows around the current one, settles from m_cache what it can
 * within a frame, and hands the rest to the FabbricaMiniature. arrivata and prendi store what
 * returns and announce dataChanged for rows of the latest request. Without a maker no picture is
 * asked.
 */
#include "thumbnails/modellosfoglia.h"

#include "document/documentoarchivio.h"
#include "storage/fotopagina.h"
#include "storage/schedapagina.h"
#include "thumbnails/fabbricaminiature.h"

#include <QElapsedTimer>
#include <QStringList>

namespace {

// Bounds that keep a window on any archive to a few tens of megabytes: the
// blocks hold a couple of screens at the largest size many times over, the
// pictures a few screens at the smallest.
constexpr int kBlocchiTenuti = 64;
// The cost is in kilobytes, as prendi charges each picture, so about 64 MiB of pictures.
constexpr int kKilobyteImmagini = 64 * 1024;
// Counted one per path known to have no picture.
constexpr int kSenzaTenute = 20000;
// What the screen may take from the cache before the rest goes to the maker.
constexpr qint64 kMillisecondiCache = 15;

} // namespace

ModelloSfoglia::ModelloSfoglia(const DocumentoArchivio &documento, FabbricaMiniature *fabbrica, QObject *parent)
    : QAbstractListModel(parent)
    , m_documento(documento)
    , m_fabbrica(fabbrica)
    , m_blocchi(kBlocchiTenuti)
    , m_immagini(kKilobyteImmagini)
    , m_senza(kSenzaTenute)
{
    // A failing count leaves an empty model instead of an exception out of the constructor.
    try {
        m_conteggio = m_documento.contaSchede();
    } catch (const ErroreArchivio &) {
        m_conteggio = 0;
    }
    if (m_fabbrica)
        connect(m_fabbrica, &FabbricaMiniature::pronta, this, &ModelloSfoglia::arrivata);
}

int ModelloSfoglia::rowCount(const QModelIndex &genitore) const
{
    // Only the invisible root has rows.
    return genitore.isValid() ? 0 : m_conteggio;
}

QString ModelloSfoglia::testoAccessibile(int posizione, const QString &titolo, bool daCompletare, bool allegati)
{
    QString t = titolo.isEmpty() ? QStringLiteral("Pagina %1, senza titolo").arg(posizione)
                                 : QStringLiteral("Pagina %1: %2").arg(posizione).arg(titolo);
    if (daCompletare)
        t += QStringLiteral("; da completare");
    if (allegati)
        t += QStringLiteral("; con allegati");
    return t;
}

const ModelloSfoglia::Riga *ModelloSfoglia::riga(int r) const
{
    // Row r lies in block r / kSchedeBlocco at offset r % kSchedeBlocco; records count from 1, so
    // block b starts at record b * kSchedeBlocco + 1.
    const int blocco = r / kSchedeBlocco;
    QVector<Riga> *righe = m_blocchi.object(blocco);
    if (!righe) {
        righe = new QVector<Riga>;
        try {
            const QVector<TSchedaPagina> schede = m_documento.leggiSchede(blocco * kSchedeBlocco + 1, kSchedeBlocco);
            righe->reserve(schede.size());
            for (const TSchedaPagina &s : schede) {
                Riga riga;
                riga.titolo = leggiCampo(s, Campo::Titolo);
                riga.daCompletare = leggiFlag(s) == Flag::Si;
                for (Campo c : {Campo::File01, Campo::File02, Campo::File03})
                    riga.allegati = riga.allegati || !leggiCampo(s, c).isEmpty();
                righe->append(riga);
            }
        } catch (const ErroreArchivio &) {
            // An archive shortened or unreadable meanwhile: its rows show
            // bare positions, and are read again next time.
            delete righe;
            return nullptr;
        }
        // From here the block cache owns the vector.
        m_blocchi.insert(blocco, righe);
    }
    const int k = r % kSchedeBlocco;
    // A block read short, as at the archive's end, yields null for rows past it.
    return k < righe->size() ? &righe->at(k) : nullptr;
}

QString ModelloSfoglia::percorsoFoto(int r) const
{
    // Scan files are named by the 1-based position.
    return percorsoFotoPagina(m_documento.cartella(), m_documento.nome(), QString::number(r + 1));
}

QVariant ModelloSfoglia::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= m_conteggio)
        return QVariant();
    const int r = indice.row();
    switch (ruolo) {
    // The picture roles answer before riga, so asking them never reads the archive.
    case RuoloPosizione:
        return r + 1;
    case RuoloPercorsoFoto:
        return percorsoFoto(r);
    case RuoloMiniatura: {
        const QImage *i = m_immagini.object(percorsoFoto(r));
        return i ? *i : QImage();
    }
    case RuoloStatoMiniatura: {
        const QString p = percorsoFoto(r);
        if (m_immagini.contains(p))
            return int(StatoMiniatura::Pronta);
        const StatoMiniatura *s = m_senza.object(p);
        // A path in neither cache is still awaited.
        return int(s ? *s : StatoMiniatura::Attesa);
    }
    default:
        break;
    }
    const Riga *dati = riga(r);
    const QString titolo = dati ? dati->titolo : QString();
    switch (ruolo) {
    case Qt::DisplayRole:
    case RuoloTitolo:
        return titolo;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return testoAccessibile(r + 1, titolo, dati && dati->daCompletare, dati && dati->allegati);
    case RuoloDaCompletare:
        return dati && dati->daCompletare;
    case RuoloAllegati:
        return dati && dati->allegati;
    default:
        return QVariant();
    }
}

void ModelloSfoglia::richiediMiniature(int prima, int ultima, int corrente)
{
    if (!m_fabbrica || m_conteggio == 0)
        return;
    // For example, 100 rows with prima 90, ultima 120 and corrente 95 give ultima 99 and a screen
    // of 10.
    prima = qBound(0, prima, m_conteggio - 1);
    ultima = qBound(prima, ultima, m_conteggio - 1);
    corrente = qBound(prima, corrente, ultima);
    const int schermo = ultima - prima + 1;
    QVector<int> righe;
    righe.reserve(3 * schermo);
    // Outwards from the current row over the screen...
    righe.append(corrente);
    // For example, prima 10, ultima 14 and corrente 12 give 12, 13, 11, 14, 10.
    for (int d = 1; corrente - d >= prima || corrente + d <= ultima; ++d) {
        if (corrente + d <= ultima)
            righe.append(corrente + d);
        if (corrente - d >= prima)
            righe.append(corrente - d);
    }
    // ...then the next screen and the one before.
    for (int r = ultima + 1; r <= qMin(m_conteggio - 1, ultima + schermo); ++r)
        righe.append(r);
    // Continuing the example, 15 to 19 come first, then 9 down to 5.
    for (int r = prima - 1; r >= qMax(0, prima - schermo); --r)
        righe.append(r);

    QStringList percorsi;
    // Only rows of this request get dataChanged from arrivata; pictures of older requests are
    // still kept.
    m_richieste.clear();
    QElapsedTimer tempo;
    tempo.start();
    for (int k = 0; k < righe.size(); ++k) {
        const int r = righe.at(k);
        const QString p = percorsoFoto(r);
        // Skipped: a picture or a missing or unreadable state is already held.
        if (m_immagini.contains(p) || m_senza.contains(p))
            continue;
        // What the screen shows, while it takes no longer than a frame:
        // from the cache, or no scan at all.
        if (m_cache && k < schermo && tempo.elapsed() < kMillisecondiCache) {
            const std::optional<MarcaFoto> marca = marcaFoto(p);
            Miniatura m;
            m.immagine = marca ? m_cache->cercata(p, *marca) : QImage();
            // A kept picture or a missing file is settled here; a cache miss falls through to the
            // maker.
            if (!marca || !m.immagine.isNull()) {
                m.stato = marca ? Miniatura::Stato::Pronta : Miniatura::Stato::Assente;
                m.dallaCache = true;
                prendi(p, m);
                const QModelIndex i = index(r);
                emit dataChanged(i, i, {RuoloMiniatura, RuoloStatoMiniatura});
                continue;
            }
        }
        percorsi.append(p);
        m_richieste.insert(p, r);
    }
    // Replaces the maker's waiting queue, emptying it when nothing is asked.
    m_fabbrica->richiedi(percorsi);
}

void ModelloSfoglia::arrivata(const QString &percorso, const Miniatura &miniatura)
{
    // Kept even for a path no longer requested, so a later request skips it.
    prendi(percorso, miniatura);
    const auto r = m_richieste.constFind(percorso);
    if (r != m_richieste.constEnd()) {
        const QModelIndex i = index(*r);
        emit dataChanged(i, i, {RuoloMiniatura, RuoloStatoMiniatura});
    }
}

void ModelloSfoglia::prendi(const QString &percorso, const Miniatura &miniatura)
{
    switch (miniatura.stato) {
    case Miniatura::Stato::Pronta:
        // A path never sits in both caches at once, so the state role stays consistent.
        m_senza.remove(percorso);
        // The cost is the size in kilobytes, at least 1: a 200 by 150 RGB32 picture, 120000 bytes,
        // costs 117.
        m_immagini.insert(percorso, new QImage(miniatura.immagine),
                          qMax<qsizetype>(1, miniatura.immagine.sizeInBytes() / 1024));
        break;
    case Miniatura::Stato::Assente:
        m_immagini.remove(percorso);
        m_senza.insert(percorso, new StatoMiniatura(StatoMiniatura::Assente));
        break;
    case Miniatura::Stato::Illeggibile:
        m_immagini.remove(percorso);
        m_senza.insert(percorso, new StatoMiniatura(StatoMiniatura::Illeggibile));
        break;
    }
}
