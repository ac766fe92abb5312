#pragma once

#include "archive/memtable.h"
#include "printing/memtable_dataset.h"
#include "report/report.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

// The report's dataset bridge: lends one in-memory table at a time to the report, under the
// name by which templates refer to its rows ("frxDBDataset1"). Free between print jobs.
class DatasetBridge {
public:
    explicit DatasetBridge(Report& report);
    ~DatasetBridge();
    DatasetBridge(const DatasetBridge&) = delete;
    DatasetBridge& operator=(const DatasetBridge&) = delete;

    QString userName() const { return Report::datasetName(); }
    // The bound table; nullptr while the bridge is free.
    MemTable* dataSet() const { return m_table; }
    // Binds a table, or frees the bridge with nullptr. Binding while another table is bound
    // throws Chyba, so that no job prints another job's rows; binding the bound table again is
    // harmless. A table destroyed while bound frees the bridge.
    void setDataSet(MemTable* table);

private:
    Report& m_report;
    QPointer<MemTable> m_table;
    std::unique_ptr<MemTableDataset> m_adapter;
    QMetaObject::Connection m_destroyed;
};

// Lends a table to the bridge for one print job: binds it (the bridge must be free or hold
// this table already) and frees the bridge when the job ends, on every path.
class DatasetLease {
public:
    DatasetLease(DatasetBridge& bridge, MemTable& table);
    ~DatasetLease();
    DatasetLease(const DatasetLease&) = delete;
    DatasetLease& operator=(const DatasetLease&) = delete;

private:
    DatasetBridge& m_bridge;
    QPointer<MemTable> m_table;
};

// The report module: the report, its dataset bridge and their settings for the whole run.
// Created once, right after the main window, whose language setting chooses the texts.
class Tmodul_fr : public QObject {
    Q_OBJECT
public:
    // slozkaProgramu: the program folder; empty means the folder of the program file.
    explicit Tmodul_fr(const QString& slozkaProgramu = QString(), QObject* vlastnik = nullptr);
    ~Tmodul_fr() override;

    // The program folder, with a trailing "/".
    const QString& Slozka() const { return SlozkaProgramu; }

    // The report that every print job loads its template into.
    Report frxReport1;
    // The table of the running print job, as templates see it.
    DatasetBridge frxDBDataset1{frxReport1};

private:
    void DataModuleCreate();

    QString SlozkaProgramu;
};

// The one report module of the program.
extern Tmodul_fr* modul_fr;

// Lets the report engine's windows go through the program's seams: its modal windows through
// Interakce, errors of their handlers to the error dialog, messages and questions to the
// program's message boxes. Called once at start, before any report window opens.
void PripojReportKProgramu();

// The messages about a missing localisation file.
inline constexpr const char* ZpravaChybiCeskaLokalizace =
    "Nebyl nalezen soubor pro lokalizaci programu do českého jazyka!";
inline constexpr const char* ZpravaChybiSlovenskaLokalizace =
    "Nebol nájdený súbor pre lokalizáciu programu do slovenského jazyka!";
// Who made the program, as the PDF documents it exports say.
inline constexpr const char* VyrobceProgramu = "Vývojáři programu Tarvolin";
