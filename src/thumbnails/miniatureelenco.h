#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

class FabbricaMiniature;
class QListWidget;
class QListWidgetItem;
struct Miniatura;

// The small pictures of the scans beside the lines of a list: each line
// added with its scan shows an empty frame until the picture is made (on
// worker threads, through the cache, in the order of the lines), and keeps
// the empty frame when its record has no scan.
class MiniatureElenco : public QObject
{
    Q_OBJECT
public:
    explicit MiniatureElenco(QListWidget *lista, int altezza = 40);
    ~MiniatureElenco() override;

    // The program folder, where the cache lies.
    void impostaCartella(const QString &cartellaProgramma);
    // Forgets the lines (the list was emptied) and what was asked for them.
    void svuota();
    // A line of the list and its record's scan file.
    void aggiungi(QListWidgetItem *voce, const QString &percorsoFoto);
    // Asks for the pictures of the lines added.
    void avvia();

private:
    void arrivata(const QString &percorso, const Miniatura &miniatura);

    QListWidget *m_lista;
    int m_altezza;
    QString m_cartella;
    QPixmap m_cornice;
    std::unique_ptr<FabbricaMiniature> m_fabbrica;
    // Scan path -> the row of its line.
    QHash<QString, int> m_righe;
    QStringList m_ordine;
};
