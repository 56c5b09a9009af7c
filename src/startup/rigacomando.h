#pragma once

#include <QString>
#include <QStringList>

// The command line, read and answered in Italian whatever the system's
// language: the toolkit's own help and errors would be English.
struct RigaComando {
    enum class Esito { Avvia, Aiuto, AiutoCompleto, Versione, Errore };
    Esito esito = Esito::Avvia;
    QString cartella; // --program-folder, empty when not given
    QString errore; // what was wrong, for Esito::Errore
};

// Reads the arguments (the program's name first, as argv holds them).
RigaComando leggiRigaComando(const QStringList &argomenti);

// What --help prints; with `tutto` (--help-all) also the toolkit's options
// that the program takes from its command line.
QString testoAiuto(bool tutto);
