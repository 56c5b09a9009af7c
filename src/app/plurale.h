#pragma once

#include <QString>

// A count with the words that agree with it, as Italian says it: one takes
// the singular, any other number (none included) the plural.
//     conteggio(1, "pagina letta", "pagine lette")  -> "1 pagina letta"
//     conteggio(0, "pagina letta", "pagine lette")  -> "0 pagine lette"
QString conteggio(int n, const QString &singolare, const QString &plurale);
