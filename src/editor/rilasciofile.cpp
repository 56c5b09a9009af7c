/*
 * Makes a widget a drop target for local files. The constructor turns drops on and installs the
 * object as the widget's event filter, with the widget as its parent so both go away together;
 * percorsi keeps only local-file URLs. Drags naming none are ignored while they move, and a drop
 * naming some is accepted and reported later.
 */
#include "editor/rilasciofile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

RilascioFile::RilascioFile(QWidget *bersaglio)
    : QObject(bersaglio)
{
    bersaglio->setAcceptDrops(true);
    bersaglio->installEventFilter(this);
}

QStringList RilascioFile::percorsi(const QMimeData *dati)
{
    QStringList trovati;
    if (!dati || !dati->hasUrls())
        return trovati;
    for (const QUrl &url : dati->urls())
        if (url.isLocalFile())
            trovati.append(url.toLocalFile());
    return trovati;
}

bool RilascioFile::eventFilter(QObject *oggetto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDropEvent *>(evento);
        if (percorsi(e->mimeData()).isEmpty())
            e->ignore();
        else
            e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(evento);
        const QStringList trovati = percorsi(e->mimeData());
        // Returning false lets a drop without local files reach the widget as it would without the
        // filter.
        if (trovati.isEmpty())
            return false;
        e->acceptProposedAction();
        // After the drop has ended: the file manager is not kept waiting
        // while the pages come in.
        QMetaObject::invokeMethod(
            this, [this, trovati] { emit fileRilasciati(trovati); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(oggetto, evento);
    }
}
