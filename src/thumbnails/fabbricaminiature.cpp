/*
 * Runs the maker's worker threads. Each Lavoratore opens its own CacheMiniature in run, then
 * loops: it takes a path from prossimo, gets the picture, marks it done with finito and emits
 * pronta. prossimo, finito and richiedi share m_coda and m_inCorso under m_mutex, and m_attesa
 * wakes waiting workers when work arrives or the maker stops.
 */
#include "thumbnails/fabbricaminiature.h"

#include <QMutexLocker>

class FabbricaMiniature::Lavoratore : public QThread
{
public:
    explicit Lavoratore(FabbricaMiniature &fabbrica)
        : m_fabbrica(fabbrica)
    {
    }

protected:
    void run() override
    {
        // Made inside run so that its connection belongs to this worker's thread.
        CacheMiniature cache(m_fabbrica.m_cartella);
        for (;;) {
            const QString percorso = m_fabbrica.prossimo();
            if (percorso.isEmpty())
                return;
            const Miniatura m = cache.miniatura(percorso);
            // The path leaves m_inCorso before the signal, so a richiedi made on receiving it can
            // ask for that path again.
            m_fabbrica.finito(percorso);
            emit m_fabbrica.pronta(percorso, m);
        }
    }

private:
    FabbricaMiniature &m_fabbrica;
};

FabbricaMiniature::FabbricaMiniature(const QString &cartellaProgramma, int fili, QObject *parent)
    : QObject(parent)
    , m_cartella(cartellaProgramma)
{
    // Needed for Miniatura to travel through queued signals between threads.
    qRegisterMetaType<Miniatura>();
    // For example, fili 0 where idealThreadCount gives 8 starts 8 workers; qMax keeps at least
    // one.
    const int n = fili > 0 ? fili : qMax(1, QThread::idealThreadCount());
    for (int k = 0; k < n; ++k) {
        m_lavoratori.push_back(std::make_unique<Lavoratore>(*this));
        m_lavoratori.back()->start();
    }
}

FabbricaMiniature::~FabbricaMiniature()
{
    {
        QMutexLocker blocco(&m_mutex);
        // Under the lock, so a worker sees m_fine either before it waits or when woken; then wait
        // joins each before the members go.
        m_fine = true;
        m_coda.clear();
    }
    m_attesa.wakeAll();
    for (const auto &l : m_lavoratori)
        l->wait();
}

void FabbricaMiniature::richiedi(const QStringList &percorsi)
{
    {
        QMutexLocker blocco(&m_mutex);
        // Whatever still waited is dropped, and paths a worker already holds are skipped.
        m_coda.clear();
        for (const QString &p : percorsi) {
            if (!p.isEmpty() && !m_inCorso.contains(p))
                m_coda.append(p);
        }
    }
    m_attesa.wakeAll();
}

bool FabbricaMiniature::ferma() const
{
    QMutexLocker blocco(&m_mutex);
    return m_coda.isEmpty() && m_inCorso.isEmpty();
}

QString FabbricaMiniature::prossimo()
{
    QMutexLocker blocco(&m_mutex);
    // A loop, because a wake may come with nothing to take.
    while (!m_fine && m_coda.isEmpty())
        m_attesa.wait(&m_mutex);
    if (m_fine)
        return QString();
    const QString p = m_coda.takeFirst();
    m_inCorso.insert(p);
    return p;
}

void FabbricaMiniature::finito(const QString &percorso)
{
    QMutexLocker blocco(&m_mutex);
    m_inCorso.remove(percorso);
}
