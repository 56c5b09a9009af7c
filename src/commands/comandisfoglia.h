#pragma once

#include <QList>
#include <QObject>

class Contesto;
class DocumentoArchivio;
class QAction;
class QWidget;

// Leafing through the archive's pages as small pictures: the window of pages
// opens over the given window at the record on screen, and the record it
// hands back is shown through the document.
class ComandiSfoglia : public QObject
{
    Q_OBJECT
public:
    ComandiSfoglia(DocumentoArchivio &documento, const Contesto &contesto, QWidget *finestra);

    // The command, for a menu or the scan picture's context menu; its key
    // works anywhere in the window that holds it.
    QList<QAction *> azioni() const { return m_azioni; }

private:
    void sfoglia();

    DocumentoArchivio &m_documento;
    const Contesto &m_contesto;
    QWidget *m_finestra;
    QList<QAction *> m_azioni;
};
