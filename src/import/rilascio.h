#pragma once

#include "storage/sorgentepagine.h"

#include <QStringList>

#include <optional>

// What files dropped on the editor's scan picture ask for: one picture (a
// single-page file) is the scan of the record on screen, as Carica foto
// would load it; several files, a file of several pages or a folder are an
// import. A single file that cannot be read goes to the import too, whose
// summary says why it was skipped.
enum class Rilascio { Nessuno, CaricaFoto, Importa };
Rilascio sceltaRilascio(const QStringList &percorsi);

// The one page of a single-page file, as Carica foto takes it (JPEG bytes
// kept); nothing when the file gives no page.
std::optional<PaginaInArrivo> paginaUnica(const QString &percorso);
