#pragma once

#include "thumbnails/cacheminiature.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <memory>
#include <vector>

// Makes the small pictures of scans on worker threads, each through its own
// CacheMiniature, and hands each one back by a signal in the thread that
// made the maker. Only what was asked last is made: a new request replaces
// the waiting ones, so the queue never holds more than a screen or two
// whatever the archive's size, and the order of the request is the order of
// the work (the caller puts the nearest first).
class FabbricaMiniature : public QObject
{
    Q_OBJECT
public:
    // fili 0: one a core.
    explicit FabbricaMiniature(const QString &cartellaProgramma, int fili = 0, QObject *parent = nullptr);
    // Stops the workers after the picture each has in hand.
    ~FabbricaMiniature() override;

    // Replaces what waits with these scan paths, first first. A path being
    // made is not made twice.
    void richiedi(const QStringList &percorsi);
    // Whether nothing waits and nothing is being made.
    bool ferma() const;

signals:
    void pronta(const QString &percorso, const Miniatura &miniatura);

private:
    class Lavoratore;
    // The next path to make, waiting for one; empty when the maker stops.
    QString prossimo();
    void finito(const QString &percorso);

    QString m_cartella;
    mutable QMutex m_mutex;
    QWaitCondition m_attesa;
    QStringList m_coda;
    QSet<QString> m_inCorso;
    bool m_fine = false;
    std::vector<std::unique_ptr<QThread>> m_lavoratori;
};

Q_DECLARE_METATYPE(Miniatura)
