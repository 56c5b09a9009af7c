#pragma once

#include "commands/pilapagine.h"
#include "storage/schedapagina.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class Contesto;
class DocumentoArchivio;
class QAction;
class QWidget;

// The import of pages already on disk, placed by the window that holds it on
// the context menu of its scan picture and reached by its key (the help
// topic names it):
//   actImportaPagine  "Importa pagine da file..." (Ctrl+Shift+I): the files
//                     or the folder chosen become new records appended to
//                     the archive, one per page, as the sheets of a feeder
//                     bundle do: the screen's fields as Duplica keeps them,
//                     the page number counted up, each page's own text read.
class ComandiImporta : public QObject
{
    Q_OBJECT
public:
    ComandiImporta(DocumentoArchivio &documento, const Contesto &contesto, QWidget *finestra);

    QList<QAction *> azioni() const { return m_azioni; }

    // Imports these files and folders (the dialog's choice, or what was
    // dropped on the window). Nothing, and the user told why, when a field
    // a save requires is empty.
    std::optional<RiepilogoPila> importa(const QStringList &percorsi);

signals:
    // The import was refused because this field is empty: the window takes
    // the user there.
    void campoMancante(Campo campo);
    // Records were appended: the window may show where they went.
    void pagineImportate(int prima, int ultima);

private:
    void importaPagine();

    DocumentoArchivio &m_documento;
    const Contesto &m_contesto;
    QWidget *m_finestra;
    QList<QAction *> m_azioni;
};
