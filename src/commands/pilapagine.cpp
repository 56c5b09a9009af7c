/*
 * Stores a stack of pages as new records appended one by one and reads each page's text on a
 * worker thread while the next is stored. archiviaPagine drives it: each page from the source goes
 * through PilaPagine::archivia, which appends the record with its page number advanced and its
 * reading marked as owed, then queues the page. The worker reads it and posts the result back to
 * the object's thread, where scriviLettura fills the record and the text index and takes the mark
 * off. The queue and the end flag are shared between the two threads under m_mutex. The summary is
 * taken only after attendi has seen every queued reading come back or be dropped.
 */
#include "commands/pilapagine.h"

#include "app/contesto.h"
#include "app/lavorolungo.h"
#include "app/messaggi.h"
#include "document/documentoarchivio.h"
#include "document/salvataggio.h"
#include "ocr/indicetesti.h"
#include "ocr/schedelette.h"
#include "storage/archiviopagine.h"
#include "storage/fotopagina.h"
#include "storage/testo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace {

// A page waits to be read while the one before it is: more would only
// hold pictures in memory that the worker cannot reach sooner.
constexpr int kMassimoInAttesa = 2;

} // namespace

// Only a plain run of at most 18 digits is counted on, so adding an int index stays within qint64.
// The original width is kept as a minimum: "007" with index 2 gives "009", and "99" with index 1
// gives "100". Index 0 or a non-number returns the text as typed, untrimmed; a result longer than
// the page-number field keeps the screen's text too.
QString numeroPaginaPila(const QString &schermo, int indice)
{
    const QString numero = schermo.trimmed();
    bool intero = !numero.isEmpty() && numero.size() <= 18;
    for (const QChar c : numero)
        intero = intero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!intero || indice == 0)
        return schermo;
    const QString contato =
        QStringLiteral("%1").arg(numero.toLongLong() + indice, int(numero.size()), 10, QLatin1Char('0'));
    return contato.size() > infoCampo(Campo::PagNum).capacita ? schermo : contato;
}

// The i-th stored page takes the screen's fields with the page number advanced by i; incipit, line
// count and language are emptied so that each page's own reading fills them.
ValoriScheda valoriPaginaPila(const ValoriScheda &schermo, int indice)
{
    ValoriScheda v = valoriPaginaPacco(schermo);
    auto &t = v.testi;
    t[size_t(Campo::PagNum)] = numeroPaginaPila(t[size_t(Campo::PagNum)], indice);
    for (Campo c : {Campo::Incipit, Campo::RigheNum, Campo::Lingua})
        t[size_t(c)].clear();
    return v;
}

QString testoLetture(const RiepilogoPila &r)
{
    QStringList frasi;
    if (r.lettureFallite == 0 && r.lettureRimandate == 0)
        frasi << QStringLiteral("Il testo di ogni pagina è stato letto: incipit, numero di righe e lingua sono "
                                "nella sua scheda (vuoti per una pagina senza testo).");
    if (r.lettureFallite > 0)
        frasi << QStringLiteral("Il testo di %1 pagine non è stato riconosciuto: le loro schede hanno incipit, "
                                "numero di righe e lingua vuoti.")
                     .arg(r.lettureFallite);
    if (r.lettureRimandate > 0)
        frasi << QStringLiteral("La lettura del testo di %1 pagine è stata interrotta: sarà completata alla "
                                "prossima apertura dell'archivio.")
                     .arg(r.lettureRimandate);
    return frasi.join(QLatin1Char(' '));
}

// `prima` and `ultima` are read only when at least one page was stored, and archivia sets both on
// its first success. A cancellation is prefixed to the first paragraph, and the readings'
// sentences are added only when reading was asked and pages were stored.
QString testoRiepilogoPila(const RiepilogoPila &r, bool leggi)
{
    QStringList parti;
    if (r.archiviate == 0)
        parti << QStringLiteral("Nessuna pagina è stata inserita in archivio.");
    else if (r.archiviate == 1)
        parti << QStringLiteral("1 pagina inserita in archivio come scheda %1.").arg(*r.prima);
    else
        parti << QStringLiteral("%1 pagine inserite in archivio, dalla scheda %2 alla %3.")
                     .arg(r.archiviate)
                     .arg(*r.prima)
                     .arg(*r.ultima);
    if (r.annullata)
        parti.last().prepend(QStringLiteral("Operazione annullata dall'utente: la pagina in corso è stata "
                                            "completata, le successive non sono state inserite.\r\n\r\n"));
    if (!r.saltate.isEmpty())
        parti << (r.saltate.size() == 1 ? QStringLiteral("1 file o pagina non letti e saltati:")
                                        : QStringLiteral("%1 file o pagine non letti e saltati:").arg(r.saltate.size()))
                + QStringLiteral("\r\n") + r.saltate.join(QStringLiteral("\r\n"));
    if (leggi && r.archiviate > 0)
        parti << testoLetture(r);
    return parti.join(QStringLiteral("\r\n\r\n"));
}

PilaPagine::PilaPagine(const Archivio &archivio, const ValoriScheda &schermo, bool leggi, const ChiamateDisco &chiamate,
                       const QString &cartellaDati, QObject *parent)
    : QObject(parent)
    , m_archivio(archivio)
    , m_schermo(schermo)
    , m_leggi(leggi)
    , m_chiamate(chiamate)
    , m_cartellaDati(cartellaDati)
{
}

PilaPagine::~PilaPagine()
{
    // Nothing to stop unless a page was queued. Otherwise the queue is emptied and m_fine set
    // under the lock, so the worker returns at its next wait; m_ferma stops the reading in
    // progress; the thread is joined before it is deleted.
    if (!m_filo)
        return;
    {
        const std::lock_guard<std::mutex> blocco(m_mutex);
        m_fine = true;
        m_coda.clear();
    }
    m_ferma = true;
    m_segnale.notify_all();
    m_filo->wait();
    delete m_filo;
}

EsitoPaginaPacco PilaPagine::archivia(const PaginaInArrivo &pagina)
{
    // Counted on pages stored so far: the first keeps the screen's page number, the second adds
    // one.
    const int indice = m_riepilogo.archiviate;
    const TSchedaPagina scheda = componiScheda(valoriPaginaPila(m_schermo, indice));
    const LettureSospese sospese(m_archivio.cartella, m_chiamate);
    // Marked before the record exists: a kill after the append leaves the
    // reading owed, never forgotten. A mark that cannot be written costs
    // only the finishing after a kill.
    const auto segna = [&](int posizione) {
        if (m_leggi)
            sospese.aggiungi(m_archivio.nome, posizione);
        return true;
    };
    EsitoPaginaPacco esito =
        salvaSchedaPacco(m_archivio.cartella, m_archivio.percorso, m_archivio.nome, scheda, pagina, m_chiamate, segna);
    if (esito.posizione == 0)
        return esito;
    ++m_riepilogo.archiviate;
    if (!m_riepilogo.prima)
        m_riepilogo.prima = esito.posizione;
    m_riepilogo.ultima = esito.posizione;
    if (m_leggi) {
        const QString percorso =
            percorsoFotoPagina(m_archivio.cartella, m_archivio.nome, QString::number(esito.posizione));
        // The JPEG bytes travel only when there is no picture, so the page is held once. The
        // signature taken now lets scriviLettura notice a scan replaced meanwhile, and waiting for
        // room holds at most two pages in the queue.
        accoda({esito.posizione, pagina.immagine, pagina.immagine.isNull() ? pagina.jpeg : QByteArray(), percorso,
                scheda, firmaScansione(percorso)},
               true);
    }
    return esito;
}

void PilaPagine::riprendi(const QVector<int> &posizioni)
{
    // Owed readings carry no picture and no stored record: the worker reads the scan file and
    // scriviLettura reads the record back from the archive. They do not wait for room, so all are
    // queued at once.
    for (int p : posizioni) {
        const QString percorso = percorsoFotoPagina(m_archivio.cartella, m_archivio.nome, QString::number(p));
        accoda({p, QImage(), QByteArray(), percorso, std::nullopt, firmaScansione(percorso)}, false);
    }
}

void PilaPagine::accoda(DaLeggere pagina, bool attendiPosto)
{
    if (!m_filo) {
        m_filo = QThread::create([this] { lavora(); });
        m_filo->start();
    }
    // The page before is being read: this one waits its turn, and the
    // stack waits for a place in the queue.
    for (;;) {
        {
            const std::lock_guard<std::mutex> blocco(m_mutex);
            if (!attendiPosto || int(m_coda.size()) < kMassimoInAttesa) {
                m_coda.push_back(std::move(pagina));
                break;
            }
        }
        // This loop runs on the object's thread: pumping events lets the posted scriviLettura
        // calls run, and user input stays out meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
    }
    // inCorso compares this count with the results that came back.
    ++m_accodate;
    m_segnale.notify_one();
}

void PilaPagine::lavora()
{
    // Loaded while the first page comes in.
    Riconoscitore motore(m_cartellaDati);
    for (;;) {
        DaLeggere pagina;
        {
            std::unique_lock<std::mutex> blocco(m_mutex);
            // An empty queue after waking means m_fine: the worker returns without reading what
            // the destructor cleared.
            m_segnale.wait(blocco, [this] { return m_fine || !m_coda.empty(); });
            if (m_coda.empty())
                return;
            pagina = std::move(m_coda.front());
            m_coda.pop_front();
        }
        EsitoLettura esito;
        // The picture in memory first, then the JPEG decoded on the worker, then the scan file for
        // resumed pages; m_ferma lets the engine stop midway.
        if (!pagina.immagine.isNull())
            esito = motore.leggi(pagina.immagine, &m_ferma);
        else if (!pagina.jpeg.isEmpty())
            esito = motore.leggi(decodificaFoto(pagina.jpeg), &m_ferma);
        else
            esito = motore.leggiFile(pagina.percorso, &m_ferma);
        // Emptied before the page is copied into the posted call, so no picture is kept in the
        // pending result.
        pagina.immagine = QImage();
        pagina.jpeg.clear();
        QMetaObject::invokeMethod(
            this, [this, pagina, esito] { scriviLettura(pagina, esito); }, Qt::QueuedConnection);
    }
}

// The index object is kept even when unusable, so its opening message can be reported.
IndiceTesti *PilaPagine::indice()
{
    if (!m_indice)
        m_indice = std::make_unique<IndiceTesti>(IndiceTesti::percorsoIn(m_archivio.cartella));
    return m_indice->usabile() ? m_indice.get() : nullptr;
}

void PilaPagine::scriviLettura(const DaLeggere &pagina, const EsitoLettura &esito)
{
    // Counted first, on every path, so inCorso ends whatever the result.
    ++m_lette;
    const LettureSospese sospese(m_archivio.cartella, m_chiamate);
    switch (esito.stato) {
    // Annullato and DatiMancanti return before the mark is taken off: the reading is tried again
    // at the next opening.
    case EsitoLettura::Stato::Annullato:
        // Stopped by the user: still owed.
        ++m_riepilogo.lettureRimandate;
        emit paginaLetta(pagina.posizione);
        return;
    case EsitoLettura::Stato::DatiMancanti:
        ++m_riepilogo.lettureFallite;
        if (m_messaggio.isEmpty())
            m_messaggio = esito.messaggio;
        emit paginaLetta(pagina.posizione);
        return;
    // An unreadable page counts as failed but goes on, so its mark is taken off and its empty text
    // indexed.
    case EsitoLettura::Stato::Illeggibile:
        ++m_riepilogo.lettureFallite;
        break;
    case EsitoLettura::Stato::Letto:
        break;
    }
    // Only while the record and its scan are still those that were stored:
    // another program may have written over either meanwhile. A position
    // without a record (a kill between the mark and the append) takes no
    // text either.
    if (firmaScansione(pagina.percorso) == pagina.firma) {
        bool haScheda = false;
        try {
            TArchivioPagine archivio(m_chiamate);
            archivio.ApriArchivio(Testo::trim(m_archivio.percorso));
            // A position beyond the record count is one whose append never happened.
            haScheda = pagina.posizione <= archivio.ContaSchede();
            if (haScheda && esito.letto()) {
                // Pages stored by archivia carry the record they were composed with; resumed pages
                // read it back.
                const TSchedaPagina attesa = pagina.attesa ? *pagina.attesa : archivio.LeggiScheda(pagina.posizione);
                riempiSchedaLetta(archivio, pagina.posizione, attesa, esito.testo);
            }
            archivio.ChiudiArchivio();
        } catch (const ErroreArchivio &) {
            // The fields stay empty, the reading still owed.
            if (esito.letto())
                ++m_riepilogo.lettureFallite;
            emit paginaLetta(pagina.posizione);
            return;
        }
        // An unreadable scan is marked as done with no text, as the whole
        // archive's reading marks it: reading it again unchanged would
        // fail again.
        IndiceTesti *i = haScheda ? indice() : nullptr;
        // Only the first message is kept. When the index is null, m_indice exists because indice()
        // has just been called, so its opening message says why.
        if (haScheda && (!i || !i->scriviPagina(m_archivio.nome, pagina.posizione, esito.testo, pagina.firma))) {
            if (m_messaggio.isEmpty())
                m_messaggio = i ? i->ultimoErrore() : m_indice->messaggioApertura();
        }
    }
    // Taken off even when the scan changed or the index could not be written, so the page is not
    // read again.
    sospese.togli(m_archivio.nome, {pagina.posizione});
    emit paginaLetta(pagina.posizione);
}

bool PilaPagine::inCorso() const
{
    return m_lette < m_accodate;
}

// `avanza` gets the count of readings back. Its first false drops the queued pages, counts them
// deferred and takes them out of m_accodate so inCorso can end, and sets m_ferma so the reading in
// progress comes back Annullato. Dropped pages keep their marks, and later false results change
// nothing.
void PilaPagine::attendi(const std::function<bool(int)> &avanza)
{
    bool fermata = false;
    while (inCorso()) {
        if (avanza && !fermata && !avanza(m_lette)) {
            fermata = true;
            {
                const std::lock_guard<std::mutex> blocco(m_mutex);
                m_riepilogo.lettureRimandate += int(m_coda.size());
                m_accodate -= int(m_coda.size());
                m_coda.clear();
            }
            m_ferma = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
    }
}

RiepilogoPila archiviaPagine(DocumentoArchivio &documento, const Contesto &contesto, QWidget *genitore,
                             SorgentePagine &sorgente, bool leggi)
{
    PilaPagine pila({documento.cartella(), documento.percorso(), documento.nome()}, documento.valoriSchermo(), leggi,
                    contesto.chiamateDisco());
    QString errore;
    bool annullata = false;
    {
        // A total of zero or less means the source cannot count its pages: the progress shows only
        // the page number, with -1 as its range.
        const int totale = sorgente.totale();
        LavoroLungo lavoro(genitore, QStringLiteral("Inserimento delle pagine"),
                           totale > 0 ? QStringLiteral("Inserimento delle pagine in archivio: %1 di %2")
                                      : QStringLiteral("Inserimento delle pagine in archivio: pagina %1"),
                           totale > 0 ? totale : -1, contesto.attesaLavoroLungo());
        int fatte = 0;
        while (!annullata) {
            std::optional<PaginaInArrivo> pagina = sorgente.prossima();
            if (!pagina)
                break;
            const EsitoPaginaPacco esito = pila.archivia(*pagina);
            if (esito.posizione == 0) {
                errore = esito.errore;
                break;
            }
            // Progress is reported after each stored page; a false answer ends the loop once the
            // page in hand is whole.
            annullata = !lavoro.avanza(++fatte);
        }
        // Not cancelled: the readings still queued are awaited under the same window, its count
        // held at the pages stored.
        if (!annullata)
            pila.attendi([&](int) { return lavoro.avanza(fatte); });
    }
    if (annullata) {
        // The pages stored are finished whole, text included, even after
        // Annulla: at most the two that wait and the one read. Annulla
        // again leaves their readings to the next opening.
        LavoroLungo lavoro(genitore, QStringLiteral("Inserimento delle pagine"),
                           QStringLiteral("Lettura del testo delle pagine già inserite: %1 di %2"), pila.daLeggere(),
                           contesto.attesaLavoroLungo());
        pila.attendi([&](int lette) { return lavoro.avanza(lette); });
    }
    // Taken after the waiting, so every reading has been counted.
    RiepilogoPila riepilogo = pila.riepilogo();
    riepilogo.saltate = sorgente.saltate();
    riepilogo.annullata = annullata;
    QString testo = testoRiepilogoPila(riepilogo, leggi);
    // After a failed store the reason comes before the summary, and the whole text is shown as an
    // error instead of information.
    if (!errore.isEmpty())
        testo = QStringLiteral("Inserimento interrotto: la pagina successiva non è stata salvata.\r\n\r\n%1\r\n\r\n%2")
                    .arg(errore, testo);
    if (!pila.messaggio().isEmpty())
        testo += QStringLiteral("\r\n\r\n") + pila.messaggio();
    if (errore.isEmpty())
        contesto.informazione(testo);
    else
        contesto.errore(testo);
    return riepilogo;
}
