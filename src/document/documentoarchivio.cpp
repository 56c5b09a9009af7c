/*
 * Keeps the open archive and the record on screen, and reaches the file through conArchivio, which
 * opens it, runs one piece of work and closes it. m_schermo holds what the screen shows,
 * m_archiviati the reference edits are measured from, and m_schedaArchiviata the stored bytes;
 * showing, clearing, duplicating and saving reset them together and then emit signals. A save
 * passes those bytes as the expected content, so a record changed by another program yields
 * CambiataAltrove and is kept for sovrascriviCambiata. Navigation asks the guard with the file
 * closed and uses m_scritture to tell whether the guard saved.
 */
#include "document/documentoarchivio.h"

#include "storage/archiviopagine.h"
#include "storage/fotopagina.h"
#include "storage/testo.h"

#include <utility>

namespace {

// The document's only way to its file. Reading never asks for write access:
// an archive the user may only read must still show its records. The file
// is closed when the work returns, and by the archive's destructor when it
// throws.
template <typename Lavoro> auto conArchivio(const QString &percorso, TArchivioPagine::Accesso accesso, Lavoro &&lavoro)
{
    TArchivioPagine archivio;
    archivio.ApriArchivio(percorso, accesso);
    // The result is returned only after ChiudiArchivio, so no caller receives it while the file is
    // still open.
    auto risultato = lavoro(archivio);
    archivio.ChiudiArchivio();
    return risultato;
}

template <typename Lavoro> auto inLettura(const QString &percorso, Lavoro &&lavoro)
{
    return conArchivio(percorso, TArchivioPagine::Accesso::Lettura, std::forward<Lavoro>(lavoro));
}

template <typename Lavoro> auto inScrittura(const QString &percorso, Lavoro &&lavoro)
{
    return conArchivio(percorso, TArchivioPagine::Accesso::LetturaScrittura, std::forward<Lavoro>(lavoro));
}

// Only the three names and descriptions are copied, each trimmed on its own.
ValoriAllegati allegatiTrim(const ValoriAllegati &valori)
{
    ValoriAllegati v;
    for (size_t k = 0; k < 3; ++k) {
        v.nomi[k] = Testo::trim(valori.nomi[k]);
        v.descrizioni[k] = Testo::trim(valori.descrizioni[k]);
    }
    return v;
}

} // namespace

// Descriptive fields are set by index, from Campo(0) up to kCampiDescrittivi - 1. Attachments rely
// on consecutive Campo values: k = 2 writes File01 + 2 and Desc01 + 2.
TSchedaPagina componiScheda(const ValoriScheda &valori)
{
    TSchedaPagina scheda = schedaVuota();
    for (int k = 0; k < kCampiDescrittivi; ++k)
        impostaCampo(scheda, Campo(k), valori.testi[size_t(k)]);
    impostaFlag(scheda, valori.daCompletare);
    for (int k = 0; k < 3; ++k) {
        impostaCampo(scheda, Campo(int(Campo::File01) + k), valori.allegati.nomi[size_t(k)]);
        impostaCampo(scheda, Campo(int(Campo::Desc01) + k), valori.allegati.descrizioni[size_t(k)]);
    }
    return scheda;
}

DocumentoArchivio::DocumentoArchivio(const QString &cartellaProgramma, QObject *parent)
    : QObject(parent)
    , m_cartella(cartellaProgramma)
{
}

void DocumentoArchivio::apri(const QString &percorso, const QString &nome)
{
    m_percorso = Testo::trim(percorso);
    m_nome = Testo::trim(nome);
    // Emitted before pulisci, so listeners to the clearing signals already see the new path and
    // name.
    emit archivioCambiato();
    pulisci();
}

QString DocumentoArchivio::percorsoFoto() const
{
    // A new record passes an empty position text; position 12 passes "12".
    return percorsoFotoPagina(m_cartella, m_nome, m_posizione ? QString::number(*m_posizione) : QString());
}

void DocumentoArchivio::impostaPosizione(std::optional<int> posizione)
{
    // The signal fires only on a real change, such as none to 5 or 5 to 6.
    const bool cambia = posizione != m_posizione;
    m_posizione = posizione;
    if (cambia)
        emit posizioneCambiata();
}

void DocumentoArchivio::impostaValoriSchermo(const ValoriScheda &valori)
{
    // The signal fires only when the modified state flips, and its argument is the new state,
    // !prima.
    const bool prima = modificata();
    m_schermo = valori;
    if (modificata() != prima)
        emit modificataCambiata(!prima);
}

void DocumentoArchivio::impostaAllegati(const ValoriAllegati &allegati)
{
    ValoriScheda v = m_schermo;
    v.allegati = allegatiTrim(allegati);
    impostaValoriSchermo(v);
}

void DocumentoArchivio::impostaArchiviati(const ValoriScheda &valori)
{
    const bool prima = modificata();
    m_schermo = valori;
    m_archiviati = valori;
    // Both values are now equal, so the signal is needed only if the screen was modified before.
    if (prima)
        emit modificataCambiata(false);
}

void DocumentoArchivio::mostraScheda(const TSchedaPagina &scheda, int posizione)
{
    ValoriScheda v;
    for (int k = 0; k < kCampiDescrittivi; ++k)
        v.testi[size_t(k)] = leggiCampo(scheda, Campo(k));
    const Flag flag = leggiFlag(scheda);
    v.daCompletare = flag == Flag::Nessuno ? m_schermo.daCompletare : flag == Flag::Si;
    for (int k = 0; k < 3; ++k) {
        v.allegati.nomi[size_t(k)] = leggiCampo(scheda, Campo(int(Campo::File01) + k));
        v.allegati.descrizioni[size_t(k)] = leggiCampo(scheda, Campo(int(Campo::Desc01) + k));
    }
    // The reference values come first; position and schedaMostrata come last, so listeners find
    // every field already in place.
    impostaArchiviati(v);
    m_schedaArchiviata = scheda;
    // A pending overwrite belonged to the record being left.
    m_trovataAltrove.reset();
    impostaPosizione(posizione);
    emit schedaMostrata();
}

DocumentoArchivio::Esito DocumentoArchivio::naviga(Navigazione verso)
{
    return naviga(verso, true);
}

DocumentoArchivio::Esito DocumentoArchivio::naviga(Navigazione verso, bool chiedi)
{
    struct Letta {
        PassoNavigazione passo;
        TSchedaPagina scheda;
    };
    Letta letta;
    try {
        // passoNavigazione chooses the step from the direction, this position text and the count
        // read in the same opening.
        const QString testoPosizione = m_posizione ? QString::number(*m_posizione) : QString();
        letta = inLettura(m_percorso, [&](TArchivioPagine &archivio) {
            Letta l{passoNavigazione(verso, testoPosizione, archivio.ContaSchede()), TSchedaPagina{}};
            // Only a step that shows reads a record, still within that one opening.
            if (l.passo.tipo == PassoNavigazione::Mostra)
                l.scheda = archivio.LeggiScheda(l.passo.posizione);
            return l;
        });
    } catch (const ErroreArchivio &) {
        return Esito::ErroreAccesso;
    }
    // Asked with the file closed. A save on the way may have appended the
    // screen or changed the count, so the step is taken again from there.
    if (chiedi && letta.passo.tipo == PassoNavigazione::Mostra) {
        const int scrittePrima = m_scritture;
        if (!lasciaSchermo())
            return Esito::Nessuno;
        // The second pass has chiedi false, so the guard is not asked twice. If the guard appended
        // a new screen at position 8, Next is recomputed from 8 against the new count.
        if (m_scritture != scrittePrima)
            return naviga(verso, false);
    }
    // Applied before the switch, so it also holds for ArchivioVuoto; only position and stored
    // bytes are cleared, not the screen's values.
    if (letta.passo.svuotaPosizione) {
        m_schedaArchiviata.reset();
        impostaPosizione(std::nullopt);
    }
    switch (letta.passo.tipo) {
    case PassoNavigazione::Mostra:
        mostraScheda(letta.scheda, letta.passo.posizione);
        return Esito::Mostrata;
    case PassoNavigazione::ArchivioVuoto:
        return Esito::ArchivioVuoto;
    case PassoNavigazione::Nessuno:
        break;
    }
    return Esito::Nessuno;
}

DocumentoArchivio::Esito DocumentoArchivio::mostraPosizione(int posizione)
{
    TSchedaPagina scheda;
    try {
        // No guard is asked here: the caller asks lasciaSchermo() first.
        scheda = leggiScheda(posizione);
    } catch (const ErroreArchivio &) {
        return Esito::ErroreAccesso;
    }
    mostraScheda(scheda, posizione);
    return Esito::Mostrata;
}

void DocumentoArchivio::pulisci()
{
    // Empty values become both screen and reference, so modificataCambiata(false) fires only if
    // the screen was modified.
    impostaArchiviati(ValoriScheda{});
    m_schedaArchiviata.reset();
    m_trovataAltrove.reset();
    impostaPosizione(std::nullopt);
    emit schedaPulita();
}

bool DocumentoArchivio::duplica()
{
    if (nuova())
        return false;
    ValoriScheda v = m_schermo;
    // Attachments are dropped from both screen and reference, so their removal never counts as an
    // edit.
    v.allegati = ValoriAllegati{};
    // The copy is measured from the record it was made of: what was typed
    // before duplicating stays an edit.
    ValoriScheda riferimento = m_archiviati;
    riferimento.allegati = ValoriAllegati{};
    const bool prima = modificata();
    m_schermo = v;
    m_archiviati = riferimento;
    // The copy is a new record: no stored bytes and no position.
    m_schedaArchiviata.reset();
    m_trovataAltrove.reset();
    impostaPosizione(std::nullopt);
    if (modificata() != prima)
        emit modificataCambiata(!prima);
    emit schedaDuplicata();
    return true;
}

int DocumentoArchivio::contaSchede() const
{
    return inLettura(m_percorso, [](TArchivioPagine &archivio) { return archivio.ContaSchede(); });
}

TSchedaPagina DocumentoArchivio::leggiScheda(int posizione) const
{
    return inLettura(m_percorso, [posizione](TArchivioPagine &archivio) { return archivio.LeggiScheda(posizione); });
}

QVector<TSchedaPagina> DocumentoArchivio::leggiSchede(int prima, int quante) const
{
    return inLettura(m_percorso, [prima, quante](TArchivioPagine &archivio) {
        QVector<TSchedaPagina> schede;
        // The range is clipped at both ends. With prima 0 and quante 5, ultima is min(count, 4)
        // and the loop reads 1 to 4. A quante of 0 or less gives an empty vector.
        const int ultima = qMin(archivio.ContaSchede(), prima + quante - 1);
        for (int p = qMax(1, prima); p <= ultima; ++p)
            schede.append(archivio.LeggiScheda(p));
        return schede;
    });
}

PercorsoSchede DocumentoArchivio::schede() const
{
    // The path is copied now, so a later walk reads this archive even after apri changes
    // m_percorso.
    return [percorso = m_percorso](const VisitaScheda &visita) {
        inLettura(percorso, [&visita](TArchivioPagine &archivio) {
            archivio.PerOgniScheda(visita);
            // The value only lets conArchivio store a result; a void result could not initialise
            // its auto variable.
            return true;
        });
    };
}

DocumentoArchivio::Esito DocumentoArchivio::salva()
{
    return scrivi(m_schedaArchiviata);
}

DocumentoArchivio::Esito DocumentoArchivio::sovrascriviCambiata()
{
    if (!m_trovataAltrove)
        return salva();
    // What was found becomes the expected content, so a further change by the other program gives
    // CambiataAltrove again.
    return scrivi(m_trovataAltrove);
}

DocumentoArchivio::Esito DocumentoArchivio::scrivi(const std::optional<TSchedaPagina> &attesa)
{
    // Composed before the file is opened, so the lock is held only for the write itself.
    const TSchedaPagina scheda = componiScheda(m_schermo);
    const bool nuovaScheda = nuova();
    struct Scritta {
        int posizione;
        std::optional<TSchedaPagina> trovata;
    };
    Scritta scritta{0, std::nullopt};
    try {
        scritta = inScrittura(m_percorso, [&](TArchivioPagine &archivio) {
            Scritta s{m_posizione.value_or(0), std::nullopt};
            TSchedaPagina trovata;
            if (nuovaScheda)
                s.posizione = archivio.AggiungiScheda(scheda);
            else if (!attesa)
                archivio.ScriviScheda(s.posizione, scheda);
            else if (!archivio.SostituisciScheda(s.posizione, *attesa, scheda, &trovata))
                s.trovata = trovata;
            return s;
        });
    } catch (const ErroreBloccoArchivio &) {
        return Esito::BloccoRifiutato;
    } catch (const ErroreArchivio &) {
        return Esito::ErroreAccesso;
    }
    if (scritta.trovata) {
        // The file is closed again: the question that follows must leave the
        // other program free to save, and what it writes is checked again.
        m_trovataAltrove = scritta.trovata;
        return Esito::CambiataAltrove;
    }
    // From here on the screen stands for the stored record: a further save
    // overwrites it instead of appending again.
    m_schedaArchiviata = scheda;
    m_trovataAltrove.reset();
    // Counts successful writes only; naviga compares it before and after the guard.
    ++m_scritture;
    impostaArchiviati(m_schermo);
    // An appended record takes the position AggiungiScheda returned, and schedaSalvata fires after
    // the position is set.
    impostaPosizione(scritta.posizione);
    emit schedaSalvata(scritta.posizione, nuovaScheda);
    return nuovaScheda ? Esito::Aggiunta : Esito::Sovrascritta;
}
