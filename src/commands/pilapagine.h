#pragma once

#include "storage/sorgentepagine.h"

#include <QStringList>

#include <optional>

class Contesto;
class DocumentoArchivio;
class QWidget;

// What a stack of pages turned into, for the one message that ends it and
// for whoever started it.
struct RiepilogoPila {
    int archiviate = 0;                // records appended
    std::optional<int> prima, ultima;  // their positions
    QStringList saltate;               // the source's saltate(): "file: motivo"
    int lettureFallite = 0;            // readings that failed (fields left empty)
    bool annullata = false;            // the user stopped it (Annulla/Escape)
};

// Appends every page of `sorgente` after the archive's last record, each with
// the screen's fields as Duplica keeps them, the page number counted up when
// the screen's is a whole number (kept as it is otherwise), and incipit, line
// count and language read from its own page in the background when `leggi`
// (empty otherwise). Each page is stored whole, its scan on disk before its
// record, its text in the index when its reading ends. Shows its own progress
// window (Annulla, Escape stop after the page in progress) and, at the end,
// the one summary message; returns what happened.
//
// `prossima()` is called on the GUI thread, between pages, so a source may
// decode on it; the reading of the page before runs meanwhile on a worker.
RiepilogoPila archiviaPagine(DocumentoArchivio &documento, const Contesto &contesto, QWidget *genitore,
                             SorgentePagine &sorgente, bool leggi);
