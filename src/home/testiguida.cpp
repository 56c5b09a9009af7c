/*
 * Assembles the help text of each help topic from fixed Italian paragraphs. testoGuida turns a
 * topic into a title and a list of paragraphs: the launcher's topic takes the whole overview, the
 * archive windows' topic a run of it plus their keys, the page editor's topic another run followed
 * by blocks on keyboard, scanner, import, page text, views and the page browser, and the export
 * topic a list of its own. tratto cuts the runs from the overview and puts the export paragraph,
 * in the wording asked for, at its position. unisciParagrafi joins a list into one text, and
 * capitoliGuida gives the chapters in order.
 */
#include "home/testiguida.h"

namespace {

// The overview paragraphs, in the launcher's order. The page editor's topic
// is a run of them with its own wording of the export paragraph, and the
// archive windows' topic is another run.
const QStringList &paragrafiPanoramica()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid; C++ makes that first initialization happen only once even if two
    // threads call at the same time. The entries must stay exactly 23 and in this order: tratto
    // reads them by number with at(n - 1), so inserting or removing one shifts the runs of every
    // topic, and a number past the end breaks at()'s requirement of a valid index.
    static const QStringList p{
        // 1
        QStringLiteral(
            "Velmora è un software studiato per una gestione efficiente e dettagliata delle pagine dei propri "
            "documenti cartacei. Qualsiasi documento di carta, che si tratti di un libro, di un contratto, di "
            "un manoscritto o di un fascio di lettere, può diventare un archivio digitale: ogni pagina "
            "scansionata riceve una propria scheda, nella quale la si descrive con cura attraverso numerosi "
            "campi descrittivi. L'anteprima della scansione compare nella stessa schermata della descrizione, "
            "così che la pagina e le informazioni che la riguardano siano sempre sotto gli occhi."),
        // 2
        QStringLiteral(
            "In un mondo sempre più digitale, la quantità di documenti cartacei che accumuliamo può diventare "
            "una vera e propria sfida. Cercare un'informazione tra pile di fogli richiede tempo e pazienza, "
            "mentre con Velmora ogni pagina viene catalogata e descritta in modo ordinato. La copia digitale "
            "mette inoltre il contenuto dei documenti al riparo da danni, smarrimenti e dal naturale "
            "deterioramento della carta, e la possibilità di raggiungere rapidamente qualsiasi pagina rende "
            "il lavoro di ogni giorno molto più efficiente."),
        // 3
        QStringLiteral(
            "La schermata di partenza del software dà accesso a due ambienti di lavoro: la creazione di un "
            "nuovo documento e l'apertura di un documento esistente. Il primo passo consiste quindi nel fare "
            "clic sul pulsante dell'ambiente desiderato, Crea nuovo documento oppure Apri documento "
            "esistente."),
        // 4
        QStringLiteral(
            "Il fatto che tutti i file degli archivi sono posizionati nella cartella di installazione del "
            "programma rende molto semplice la creazione di una copia di sicurezza. Per il backup è "
            "sufficiente copiare l'intera cartella del programma su un qualsiasi supporto, per esempio un "
            "disco esterno o una chiavetta USB: insieme agli archivi vengono copiate anche le scansioni delle "
            "pagine, i file allegati e la password di accesso. Per ripristinare i dati basta sovrascrivere la "
            "cartella del programma con la copia salvata. È preferibile eseguire entrambe le operazioni a "
            "programma chiuso."),
        // 5
        QStringLiteral(
            "Per generare il file di un nuovo documento bisogna fare clic sul pulsante Crea nuovo documento "
            "della schermata di partenza. Nella finestra che si apre si digita il nome completo del documento "
            "nell'apposita casella di testo e si conferma con il pulsante posto in basso. La casella non "
            "accetta i caratteri che non possono comparire nel nome di un file, come la barra o i due punti."),
        // 6
        QStringLiteral(
            "Quando si crea un nuovo documento si genera un file di archivio nella cartella del programma "
            "caratterizzato dall'estensione KPX. Un archivio può contenere un numero illimitato di schede, "
            "ciascuna con la scansione della relativa pagina e con i propri commenti. Conviene assegnare "
            "all'archivio un nome completo, composto da parole chiave che ne facciano riconoscere subito il "
            "contenuto, per esempio Registro parrocchiale 1898 San Martino."),
        // 7
        QStringLiteral(
            "Una volta indicato il nome del documento nell'apposita casella di testo, il pulsante Applica e "
            "chiudi conferma la creazione dell'archivio e riporta alla schermata di partenza. Il pulsante "
            "Apri documento esistente mostra invece l'elenco di tutti gli archivi presenti nella cartella del "
            "programma: per lavorare su uno di essi è sufficiente fare clic sul suo nome e premere il "
            "pulsante Apri archivio."),
        // 8
        QStringLiteral(
            "L'icona del cestino consente di eliminare il file del documento selezionato. Prima di procedere "
            "il programma chiede una conferma; dopo la conferma l'eliminazione è definitiva e l'archivio non "
            "può più essere recuperato, per cui questa funzione va usata con la massima cautela. Le scansioni "
            "delle pagine e i file allegati restano comunque nelle rispettive cartelle del programma."),
        // 9
        QStringLiteral(
            "L'app per la gestione delle pagine del documento consente di creare un numero illimitato di "
            "schede, una per ogni pagina scansionata. Ogni scheda mostra a sinistra l'anteprima della "
            "scansione e accanto i campi descrittivi della pagina, così che immagine e descrizione si "
            "possano consultare e compilare nella stessa schermata."),
        // 10
        QStringLiteral(
            "Per compilare una nuova scheda, bisogna fare clic sul pulsante Nuovo (icona del foglio bianco), "
            "inserire i dati nei campi di testo, caricare la scansione della pagina con il pulsante Carica "
            "foto e infine fare clic sul pulsante Salva (icona del dischetto). Il titolo, il codice univoco, "
            "l'autore e il numero della pagina sono obbligatori; durante la compilazione il tasto Invio porta "
            "da un campo al successivo. Per modificare una scheda già archiviata basta raggiungerla con le "
            "frecce di scorrimento delle schede oppure con la funzione di ricerca, apportare le modifiche "
            "desiderate e fare clic di nuovo su Salva."),
        // 11
        QStringLiteral(
            "Di ogni pagina del documento è possibile indicare il titolo, il codice univoco, l'autore, la data "
            "di creazione e quella dell'ultima modifica, la tipologia, il numero della pagina e il numero "
            "delle righe, il tipo di carta, il carattere tipografico e la lingua. Seguono la descrizione della "
            "pagina, il suo incipit, le parole chiave, le illustrazioni presenti, le eventuali annotazioni a "
            "penna, il formato, lo stato di conservazione, la collocazione dell'originale e un giudizio. "
            "L'ultimo campo è riservato alle note personali."),
        // 12
        QStringLiteral(
            "Se si desidera creare una nuova scheda conservando il contenuto di tutti i campi di testo di una "
            "pagina già archiviata, bisogna richiamare quella scheda e fare clic sul pulsante Duplica (icona "
            "dei due fogli). A quel punto basta modificare i campi che cambiano, caricare la scansione della "
            "nuova pagina e fare clic su Salva. La duplicazione è particolarmente comoda per le pagine molto "
            "simili a una già presente in archivio, come le pagine consecutive di uno stesso libro."),
        // 13
        QStringLiteral(
            "Per arricchire ulteriormente le informazioni associate a ogni pagina, è possibile allegare alla "
            "scheda file esterni di qualsiasi tipo con il pulsante della graffetta: documenti correlati, note "
            "vocali, immagini in altri formati e così via. Ogni scheda accoglie fino a tre allegati, ciascuno "
            "con una breve descrizione, e i file vengono copiati nella cartella Documenti_Allegati del "
            "programma."),
        // 14
        QStringLiteral(
            "Velmora è dotato di una potente funzione di ricerca, che interroga l'archivio su più campi "
            "contemporaneamente, fino a dieci alla volta. Si possono così trovare, per esempio, tutte le "
            "pagine che contengono una determinata parola chiave oppure tutte le pagine di una stessa "
            "tipologia. I risultati compaiono in un elenco ordinato, dal quale un doppio clic su una voce "
            "richiama la scheda corrispondente."),
        // 15
        QStringLiteral(
            "Per un'analisi più dettagliata, si può effettuare lo zoom sulla foto della pagina scansionata. "
            "La foto appare nelle sue dimensioni reali in una finestra a tutto schermo, che si chiude con un "
            "clic sulla foto stessa. In qualsiasi momento è inoltre possibile salvare su disco una copia della "
            "scansione con l'apposito pulsante posto sotto la foto."),
        // 16
        QStringLiteral(
            "La funzione Slide Show consente di visualizzare in sequenza le foto scansionate delle pagine del "
            "documento. Le pagine scorrono a tutto schermo nell'ordine delle schede, ciascuna per sei "
            "secondi, e dopo l'ultima scansione la presentazione riprende dalla prima. Per terminarla è "
            "sufficiente un clic in un punto qualsiasi della foto."),
        // 17
        QStringLiteral(
            "Prima di stampare, si può visualizzare un'anteprima di stampa della singola pagina, che riporta "
            "su un foglio A4 la scansione e il testo della scheda. Se il risultato è quello atteso, la scheda "
            "può poi essere stampata su carta con il pulsante Stampa."),
        // 18, launcher wording: the editor's topic has its own second sentence
        QString(),
        // 19
        QStringLiteral(
            "Per aiutare a mantenere l'organizzazione e a completare il lavoro, ogni scheda dispone della "
            "casella Da completare: basta spuntarla per ricordare che la descrizione di quella pagina non è "
            "ancora terminata. Il pulsante con l'icona del triangolo giallo di avvertimento apre l'elenco di "
            "tutte le pagine ancora da completare, dal quale un doppio clic richiama la scheda desiderata."),
        // 20
        QStringLiteral(
            "Velmora può essere usato anche in una rete locale se si ha necessità di condividere gli archivi "
            "fra più postazioni di lavoro."),
        // 21
        QStringLiteral(
            "L'accesso all'app è protetto da una password aggiornabile dall'utente che può essere cambiata "
            "tutte le volte che si desidera. Per il primo accesso occorre digitare la parola chiave "
            "primaveralunga; in seguito è consigliabile sostituirla con una password personale tramite il "
            "pulsante Cambia password della finestra di accesso. La password protegge le finestre del "
            "programma, non i file: gli archivi, le scansioni, gli allegati e il foglio esportato restano "
            "leggibili da chiunque possa aprire la cartella del programma, e la password vi è conservata in "
            "una forma facile da decifrare. Per questo la cartella dei dati che il programma crea per ogni "
            "utente è riservata a lui solo, come il file della password; per proteggere davvero i documenti "
            "occorrono i permessi del sistema o un disco cifrato."),
        // 22
        QStringLiteral(
            "Il software può essere utilizzato anche su chiavetta USB. È sufficiente copiare l'intera cartella "
            "del programma sulla chiavetta e avviare Velmora da lì, portando con sé tutti gli archivi; la "
            "chiavetta deve permettere l'avvio di programmi, cosa che su Linux richiede in genere un file "
            "system come ext4. La stessa copia è anche il backup più rapido di tutti gli archivi."),
        // 23
        QStringLiteral(
            "In un mondo sempre più digitale, la quantità di documenti cartacei che accumuliamo può diventare "
            "una vera e propria sfida. Con Velmora la gestione dei documenti cartacei diventa semplice, "
            "efficiente e pronta per il futuro, e grazie alla sua impostazione chiara il tempo necessario per "
            "imparare a usarlo è praticamente nullo."),
    };
    return p;
}

// Builds the export paragraph from three pieces, and only the middle sentence depends on editor.
// True gives the wording that addresses the reader directly (ti permette, tue schede), used in the
// page editor's topic; false gives the impersonal wording, used by the launcher's topic. A new
// string is concatenated on each call.
QString paragrafoEsportazione(bool editor)
{
    return QStringLiteral("Per una maggiore flessibilità e integrazione con altri software, l'intero archivio "
                          "può essere esportato in formato Excel. Questa funzionalità ")
        + (editor ? QStringLiteral("ti permette di analizzare e gestire i dati delle tue schede al di fuori "
                                   "dell'applicazione.")
                  : QStringLiteral("permette di analizzare e gestire i dati delle schede al di fuori "
                                   "dell'applicazione."))
        + QStringLiteral(" Il foglio di lavoro si apre con qualsiasi programma in grado di leggere i file XLS, "
                         "come Microsoft Office, LibreOffice o Apache OpenOffice.");
}

// The 1-based number at which tratto puts paragrafoEsportazione instead of reading the overview
// list. It has to match the entry commented 18 in paragrafiPanoramica: if the two drifted apart, a
// real overview paragraph would be replaced and the entry at 18 would come out as it stands.
constexpr int kParagrafoEsportazione = 18;

// Paragraphs `primo` to `ultimo` of the overview (numbered from 1), with the
// export paragraph in the wording asked for.
QStringList tratto(int primo, int ultimo, bool editor)
{
    // Example: tratto(9, 18, true) loops n = 9..18 and returns ten paragraphs, the list's entries
    // 8 to 16 for n = 9..17 and then the editor wording for n = 18; tratto(3, 8, false) returns
    // entries 2 to 7 and never reaches 18. When primo is greater than ultimo the loop does not run
    // and the list comes back empty. Callers must keep both ends within 1..23.
    QStringList p;
    // The comparison is made first, so for n = 18 the overview list is not indexed at all; for the
    // other numbers paragrafiPanoramica() is called each time but builds its list only on the
    // first call.
    for (int n = primo; n <= ultimo; ++n)
        p.append(n == kParagrafoEsportazione ? paragrafoEsportazione(editor) : paragrafiPanoramica().at(n - 1));
    // Returned by value; the strings it holds share their data with the static list until someone
    // changes them.
    return p;
}

// The editor's menu bar and keys, after the paragraphs that describe its
// commands. The keys are written as the menus show them.
QStringList paragrafiTastiera()
{
    return {
        QStringLiteral(
            "In cima alla schermata la barra dei menu raccoglie tutti i comandi, anche quelli che non hanno un "
            "pulsante. Il menu Archivio contiene Nuova scheda (Ctrl+N), Duplica scheda, Salva scheda (Ctrl+S), "
            "Allega file, Anteprima di stampa, Stampa (Ctrl+P), Esporta in Excel, Esporta PDF ricercabile... "
            "(Ctrl+Maiusc+E) ed Esci; il menu Pagina i comandi sulla foto della pagina (Carica foto, Salva foto, "
            "Cancella foto, Zoom foto), l'acquisizione dallo scanner, il riconoscimento del testo e lo Slide "
            "show; il menu Cerca Trova scheda (Ctrl+F), Pagine da completare, Cerca nel testo delle pagine... "
            "(Ctrl+Maiusc+F) e lo spostamento fra le schede (Prima scheda, Scheda precedente, Scheda "
            "successiva, Ultima scheda); il menu Aiuto la Guida (F1), il Manuale e le Informazioni su Velmora. "
            "Accanto a ogni voce è scritto il tasto che la esegue; un menu si apre anche con Alt e la lettera "
            "sottolineata. Fermando il puntatore su un pulsante compaiono il suo nome e il suo tasto."),
        QStringLiteral(
            "I comandi principali si eseguono anche dalla tastiera, senza lasciare i campi di testo: Ctrl+S salva "
            "la scheda come il pulsante Salva, Ctrl+N prepara una nuova scheda, Ctrl+P stampa la scheda, Ctrl+F "
            "apre la ricerca delle schede, F1 apre questa guida, Pag\u2191 e Pag\u2193 mostrano la scheda "
            "precedente e quella successiva. Nell'anteprima di stampa Ctrl+P stampa, il tasto «+» ingrandisce "
            "la pagina e il tasto «-» la riduce. Ogni pulsante si raggiunge inoltre con il tasto Tab, che lo circonda di una "
            "cornice gialla, e si aziona con Invio o con la barra spaziatrice."),
        QStringLiteral(
            "Le modifiche non vanno mai perse senza avviso. Se la scheda sullo schermo è stata cambiata (un campo, "
            "la casella Da completare, gli allegati o la foto) e non ancora salvata, prima di mostrare un'altra "
            "scheda, di prepararne una nuova o un duplicato, di aprire una voce di un elenco o di chiudere la "
            "schermata il programma chiede «Salvare le modifiche alla scheda corrente?». Sì salva la scheda come "
            "il pulsante Salva e prosegue solo se il salvataggio è riuscito; No prosegue lasciando le modifiche; "
            "Annulla (o il tasto Esc) torna alla scheda così com'è. Una scheda che nessuno ha cambiato non "
            "chiede nulla."),
    };
}

// The scanner commands, which the editor offers beside those above.
QString paragrafoScanner()
{
    // Adjacent string literals are joined by the compiler with nothing in between, so the whole
    // text is one string and one paragraph, and each break relies on the trailing space of the
    // literal before it. The topic places it right after the keyboard paragraphs. Keys, file names
    // and numbers in it are plain text and have to be edited here when the scanner commands
    // change.
    return QStringLiteral(
        "Le pagine si possono acquisire anche direttamente dallo scanner, senza passare da un altro programma: "
        "facendo clic con il tasto destro sull'immagine della pagina si sceglie Acquisisci dallo scanner... "
        "(oppure si preme Ctrl+Maiusc+A) per portare nella scheda sullo schermo la pagina appoggiata sullo "
        "scanner, come se fosse stata caricata da un file; la scansione viene archiviata quando si preme Salva. "
        "Con Acquisisci più pagine... (Ctrl+Maiusc+P) ogni foglio messo nell'alimentatore dello scanner diventa "
        "una nuova scheda, aggiunta in fondo all'archivio con gli stessi dati della scheda sullo schermo, come "
        "farebbe Duplica, e salvata subito con la sua scansione. Ogni foglio ha però il suo numero di pagina e "
        "il suo testo: se il Numero pagina sullo schermo è un numero intero, le schede lo proseguono (5, 6, "
        "7...; 008, 009, 010... mantengono gli zeri iniziali), mentre qualsiasi altro valore (12r, XII) resta "
        "uguale su tutte; Incipit pagina, Numero righe e Lingua non vengono copiati ma letti dalla pagina di "
        "ciascuna scheda, in sottofondo, mentre entra il foglio successivo, e scritti nella scheda solo se "
        "nel frattempo nessuno l'ha cambiata; il testo letto va nell'indice dei testi. Al termine, anche "
        "dopo Annulla o Esc, un unico messaggio riassume le schede inserite (da quale posizione a quale), "
        "quante letture non sono riuscite (quelle schede restano con i tre campi vuoti) o dice a quale foglio "
        "e perché l'acquisizione si è fermata. Il foglio in corso quando si preme Annulla viene completato per "
        "intero, scheda, scansione e testo. Nessuna scheda resta mai senza la sua scansione, nemmeno se il "
        "programma viene chiuso di forza: le letture rimaste a metà vengono completate in sottofondo alla "
        "successiva apertura dell'archivio o dal riconoscimento di tutte le pagine. Nella finestra di acquisizione si "
        "scelgono lo scanner, la risoluzione, il modo (colore, toni di grigio, bianco e nero) e l'origine dei "
        "fogli; le ultime scelte sono ricordate nel file acquisizione.ini della cartella del programma, "
        "insieme a tutto il resto (chi usava una versione precedente ritrova le scelte che questa teneva "
        "nella cartella di configurazione dell'utente). Il pulsante Annulla o il tasto Esc interrompono "
        "l'acquisizione in qualsiasi momento.");
}

// The import of files already on disk, beside the scanner's commands.
QString paragrafoImporta()
{
    // One paragraph, placed after the scanner's; it describes the same card-by-card flow for files
    // already on disk, so the two texts share wording (the data copied as by Duplica, the page
    // number that grows by one) and a change to that flow concerns both.
    return QStringLiteral(
        "Le pagine già digitalizzate entrano in archivio tutte insieme: facendo clic con il tasto destro "
        "sull'immagine della pagina si sceglie Importa pagine da file... (oppure si preme Ctrl+Maiusc+I) e si "
        "selezionano uno o più file, oppure una cartella (la si seleziona, o se ne scrive il nome, e si preme "
        "Apri). Ogni pagina diventa una nuova scheda aggiunta in fondo all'archivio, come un foglio "
        "dell'alimentatore dello scanner: gli stessi dati della scheda sullo schermo, come farebbe Duplica, il "
        "numero di pagina che cresce di uno a ogni scheda se è un numero intero, e incipit, numero di righe e "
        "lingua letti in sottofondo dalla pagina stessa. Si leggono le immagini JPEG, che vengono archiviate "
        "così come sono, PNG, Bitmap e TIFF (tutte le pagine di un TIFF a più pagine) e i documenti PDF, pagina "
        "per pagina: una pagina PDF fatta di una sola immagine JPEG viene archiviata con quella stessa immagine, "
        "ogni altra pagina viene riprodotta a 300 dpi. I file e quelli di una cartella entrano nell'ordine in "
        "cui una persona li leggerebbe (p2 prima di p10); un file che non si può leggere viene saltato e il "
        "messaggio finale lo nomina con il motivo. Si possono anche trascinare file sull'immagine della pagina: "
        "un solo file con una sola immagine la carica nella scheda sullo schermo, come Carica foto; più file, "
        "un PDF di più pagine o una cartella avviano l'importazione. La finestra di Carica foto elenca tutti i "
        "formati che il programma sa leggere (di un PDF carica la prima pagina).");
}

// The commands on the pages' text, in the scan picture's context menu.
QStringList paragrafiTesto()
{
    // Four paragraphs, one per command on the pages' text, in this order: the single page, the
    // whole archive, the search and the searchable PDF. The editor's topic appends all four at
    // once, after the import paragraph.
    return {
        QStringLiteral(
            "Le pagine possono leggersi da sole. Facendo clic con il tasto destro del mouse sulla foto della pagina "
            "si apre un menu con i comandi sul testo. «Riconosci il testo della pagina» (Ctrl+R) legge il "
            "testo della scansione mostrata e riempie i campi Incipit pagina (le prime parole della pagina, "
            "parole intere, fino a 250 caratteri), Numero righe e Lingua (Italiano, Latino o Inglese), ma solo "
            "quelli ancora vuoti: quanto è già stato scritto non viene mai cambiato. Una barra mostra "
            "l'avanzamento e il pulsante Annulla interrompe la lettura. Nulla viene salvato finché non si preme "
            "Salva; con il salvataggio il testo letto viene conservato nell'indice dei testi delle pagine "
            "(il file Testi_Pagine.db nella cartella del programma). Dopo l'acquisizione di una pagina dallo "
            "scanner la stessa lettura parte da sola, in sottofondo e senza finestre: si può continuare a "
            "scrivere e, quando ha finito, riempie i campi ancora vuoti se sullo schermo c'è ancora quella "
            "pagina. L'indice segue sempre le scansioni salvate: se una scheda viene salvata con un'altra "
            "scansione il testo precedente sparisce subito dall'indice e la nuova scansione viene letta in "
            "sottofondo; se la foto viene tolta, o la scheda è salvata senza scansione, la pagina non ha testo. "
            "Il disegno che sostituisce la scansione mancante non viene mai letto. Eliminando un archivio "
            "se ne eliminano anche i testi, e un archivio creato con lo stesso nome parte senza testi. "
            "Se l'indice risulta danneggiato viene messo da parte (Testi_Pagine.db.danneggiato) e "
            "ricreato vuoto, con un avviso: i testi si rileggono dalle scansioni con il comando seguente."),
        QStringLiteral(
            "«Riconosci il testo di tutte le pagine dell'archivio» (Ctrl+Maiusc+R) legge in sottofondo le "
            "scansioni di tutte le schede, usando tutti i processori del computer, mentre si continua a "
            "lavorare. Prima di cominciare chiede se riempire anche i campi Incipit pagina, Numero righe e "
            "Lingua delle schede che li hanno vuoti, con quanto legge dalle loro pagine: un campo in cui è "
            "scritto qualcosa non viene mai toccato, e una scheda cambiata mentre la sua pagina veniva letta "
            "resta com'è. Se viene interrotto con Annulla o chiudendo la schermata, la volta successiva riprende "
            "da dove si era fermato: le pagine già lette e la cui scansione non è cambiata non vengono rilette."),
        QStringLiteral(
            "«Cerca nel testo delle pagine...» (Ctrl+Maiusc+F) apre una finestra in cui scrivere una o più "
            "parole: vengono elencate le schede il cui testo le contiene tutte; sotto ogni scheda compaiono il "
            "suo numero in archivio, il numero della pagina e le parole trovate nel loro contesto. Maiuscole e "
            "accenti non contano («citta» trova anche «città»); una frase fra virgolette si cerca così com'è, "
            "e lo stesso vale per le parole unite da un apostrofo («l'orologio»). Come nelle caselle di ricerca "
            "più comuni, OR in maiuscolo fra due parole cerca l'una o l'altra («mare OR porto»), il segno meno "
            "davanti a una parola esclude le pagine che la contengono («-porto») e l'asterisco in fondo cerca "
            "le parole che cominciano così («orolog*»); una riga sotto la casella lo ricorda. Ogni altro segno "
            "viene ignorato. Se le pagine trovate sono più di 200 vengono elencate le prime 200, in ordine di "
            "posizione, e viene indicato il numero di tutte. Un doppio clic su una voce richiama la scheda."),
        QStringLiteral(
            "«Esporta PDF ricercabile...» (Ctrl+Maiusc+E) crea un unico file PDF con le scansioni di tutte le "
            "pagine dell'archivio e, sotto ciascuna, il testo riconosciuto, che i lettori di PDF permettono di "
            "cercare e copiare; ogni pagina ha un segnalibro con la sua posizione e il suo titolo (per esempio "
            "«3 - Lettera al sindaco»). Le pagine già lette prendono il testo dall'indice, senza rileggerlo; "
            "solo quelle la cui scansione è cambiata vengono lette di nuovo. Le schede senza scansione non "
            "diventano pagine del PDF e il messaggio finale dice quante sono. Il programma propone il nome "
            "dell'archivio nella cartella del programma; se l'esportazione viene annullata non resta alcun file."),
    };
}

// What the archive windows take from the keyboard and the mouse.
QString paragrafoTastiArchivi()
{
    // Appended after the overview's paragraphs 3 to 8 for both archive windows, the one that
    // creates a document and the one that opens it, since testoGuida gives them the same text.
    return QStringLiteral(
        "In queste finestre il tasto Esc equivale al pulsante Annulla. Nella creazione, il tasto Invio nella "
        "casella del nome crea il documento come Applica e chiudi; nell'apertura, un doppio clic su un "
        "documento dell'elenco lo apre come Apri archivio, e la domanda che precede l'eliminazione riporta il "
        "nome del documento che si sta per eliminare.");
}

// The views and prints of the editor, and how long work is stopped.
QString paragrafoViste()
{
    // One paragraph on zoom, prints and progress windows, appended near the end of the editor's
    // topic, just before the page browser's paragraph.
    return QStringLiteral(
        "Nella finestra dello zoom il pulsante Dimensioni reali (100 %), o il tasto 1, mostra la scansione "
        "con un punto dell'immagine per ogni punto dello schermo: la si fa scorrere con la rotella del mouse, "
        "trascinandola, con le barre di scorrimento o con le frecce e i tasti Pag\u2191 e Pag\u2193; il "
        "pulsante Adatta allo schermo, o il tasto 0, torna alla vista intera. Una scheda senza scansione "
        "si stampa con una cornice vuota al posto della foto. Quando una stampa viene salvata in un file "
        "PDF, la riga in fondo alla finestra indica il file scritto. Le finestre della ricerca e delle pagine "
        "da completare hanno, sopra il pulsante Stampa, il pulsante Anteprima, che mostra l'elenco come "
        "verrà stampato. Ogni finestra di avanzamento (stampa, esportazione, riconoscimento del testo, PDF "
        "ricercabile) si interrompe con il pulsante Annulla o con il tasto Esc.");
}

// The window of pages, in the same menu.
QString paragrafoSfoglia()
{
    // Closes the editor's topic. Like the other long texts it is one literal split over lines; the
    // words at each break rely on the trailing space of the literal before, since adjacent
    // literals are joined with nothing in between.
    return QStringLiteral(
        "«Sfoglia le pagine...» (Ctrl+Maiusc+G) mostra tutte le schede dell'archivio come una griglia di piccole "
        "immagini delle loro scansioni, in ordine di posizione, ciascuna con la sua posizione e l'inizio del "
        "titolo; una scheda senza scansione ha una cornice vuota, un punto esclamativo arancione segna le "
        "schede da completare e una A blu quelle con file allegati. La finestra si apre sulla scheda mostrata "
        "e si percorre con le frecce, con i tasti di pagina su e pagina giù, con quelli di inizio e di fine o "
        "con la rotellina del mouse; Invio, un doppio "
        "clic o il pulsante Mostra richiamano la scheda scelta e chiudono la finestra, Esc o Chiudi la chiudono "
        "senza cambiare scheda. Le immagini possono essere piccole, medie o grandi. Anche su archivi molto "
        "grandi la finestra si apre subito: le immagini non ancora pronte compaiono come cornici e si "
        "completano mentre vengono preparate, a partire da quelle vicine alla scheda scelta. Una volta "
        "preparate sono conservate nel file Miniature_Pagine.db della cartella del programma e ripreparate "
        "solo se la scansione cambia; se il file risulta danneggiato viene messo da parte "
        "(Miniature_Pagine.db.danneggiato) e ricreato. Le stesse piccole immagini compaiono accanto alle voci "
        "della ricerca nel testo delle pagine.");
}

// The three paragraphs of the export topic, which uses them whole and alone. They describe the
// export button of the archive window, so the overview's export paragraph is not among them.
const QStringList &paragrafiEsportazione()
{
    // Built once and shared, like the overview list; testoGuida hands out a copy, so the static
    // list itself is never changed by callers.
    static const QStringList p{
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare le schede descrittive delle pagine del "
            "documento (ad eccezione delle scansioni fotografiche) in un foglio di lavoro di Excel, una riga "
            "per ogni scheda. Il file ottenuto si apre con qualsiasi programma in grado di leggere i file "
            "XLS."),
        QStringLiteral(
            "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di "
            "Excel. Confermata l'esportazione, il programma crea subito il file Pagine_Documento.xls nella "
            "cartella del programma e chiede se si desidera aprirlo: rispondendo affermativamente, il foglio di "
            "lavoro si apre con il programma che il sistema associa ai file XLS."),
        QStringLiteral(
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
            "qualsiasi."),
    };
    return p;
}

} // namespace

TestoGuida testoGuida(ArgomentoGuida argomento)
{
    // Every enumerator has a case and there is no default, so a compiler that checks switches over
    // enums can point out an enumerator left without a case.
    switch (argomento) {
    case ArgomentoGuida::Avvio:
        // All 23 overview paragraphs, with the impersonal wording of the export paragraph at 18.
        return {QStringLiteral("Uno sguardo a Velmora"), tratto(1, 23, false)};
    case ArgomentoGuida::CreaCatalogo:
    case ArgomentoGuida::ApriCatalogo:
        // Both archive windows fall through to one text: paragraphs 3 to 8, on creating, opening
        // and deleting documents, then their keys. operator<< appends the QString as one more
        // entry to the list tratto returned.
        return {QStringLiteral("Creazione e apertura documenti"), tratto(3, 8, false) << paragrafoTastiArchivi()};
    case ArgomentoGuida::Documenti:
        // Paragraphs 9 to 17, the export paragraph in the editor wording, then the blocks in this
        // order; << appends each element of a QStringList and a QString as a single entry. With
        // three keyboard, one scanner, one import, four text, one views and one browser paragraph,
        // the topic has 10 + 3 + 1 + 1 + 4 + 1 + 1 = 21 paragraphs.
        return {QStringLiteral("Gestione pagine documento"),
                tratto(9, 18, true) << paragrafiTastiera() << paragrafoScanner() << paragrafoImporta()
                                    << paragrafiTesto() << paragrafoViste() << paragrafoSfoglia()};
    case ArgomentoGuida::Esportazione:
        // The caller gets its own copy of the shared list and may change it without touching the
        // static one.
        return {QStringLiteral("Esportazione archivio pagine documento in Excel"), paragrafiEsportazione()};
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the enum: the
    // result is then an empty title and no paragraphs.
    return {};
}

QString unisciParagrafi(const QStringList &paragrafi)
{
    // Puts CR LF twice between paragraphs, so they are separated by one empty line in text with
    // Windows line ends. Nothing is added before the first or after the last, so a single
    // paragraph comes back unchanged and an empty list gives an empty string.
    return paragrafi.join(QStringLiteral("\r\n\r\n"));
}

const std::array<ArgomentoGuida, 4> &capitoliGuida()
{
    // The chapters in order: launcher, archive windows, page editor, export. ApriCatalogo is left
    // out because testoGuida gives it the same text as CreaCatalogo, so each distinct text appears
    // once. The size in the return type and in this declaration must change together when a
    // chapter is added.
    static const std::array<ArgomentoGuida, 4> capitoli{ArgomentoGuida::Avvio, ArgomentoGuida::CreaCatalogo,
                                                         ArgomentoGuida::Documenti,
                                                         ArgomentoGuida::Esportazione};
    return capitoli;
}
