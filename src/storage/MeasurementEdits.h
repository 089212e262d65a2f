#pragma once
// Changing stored measurements after the fact: the note of a measurement,
// deleting one measurement, deleting all measurements of an athlete. Each
// change is committed at once, so an abnormal end of the program loses
// nothing; afterwards the measurement side is rebuilt.

#include <QString>
#include <optional>

class TDataModule1;
class MeasurementEditsLists;

class MeasurementEdits {
public:
    // Characters of the note column BEM.
    static constexpr int NoteLength = 100;

    MeasurementEdits(TDataModule1 &data, MeasurementEditsLists &lists);

    // BEM of the current measurement (the starting text of the note box).
    QString currentNote() const;

    // A note being edited: which measurement, and the note the operator was
    // shown (another station may have changed it since).
    struct NoteEdit {
        long long id = 0;
        QString shownNote;
    };
    // The current measurement's ID and note; none when Query2 has no row.
    std::optional<NoteEdit> currentNoteEdit() const;

    struct NoteOutcome {
        enum class Kind { Stored, Cancelled, Conflict, Gone };
        Kind kind = Kind::Cancelled;
        QString storedNote; // Conflict: the note as it is stored now
    };
    // text: the entered note (an empty text is stored too); nullopt: the box
    // was cancelled and nothing changes. The note is stored only when the
    // stored note is still the one shown (Conflict otherwise: nothing is
    // written) and the measurement still exists (Gone otherwise). The
    // athlete-row handler runs in every case.
    NoteOutcome storeNote(const NoteEdit &edit, const std::optional<QString> &text);
    // storeNote for the current measurement.
    NoteOutcome applyNote(const std::optional<QString> &text);

    // Deletes the measurement with this ID when it is among the rows of the
    // reset query, then refills the current mode's list. athleteToRestore:
    // the athlete made current again afterwards (its row handler runs).
    // True when a row was deleted.
    bool deleteMeasurement(long long id, std::optional<long long> athleteToRestore);

    // Deletes every measurement of the athlete (all modes) when confirmed;
    // in every case Query2 is reopened and the athlete-row handler runs.
    void deleteAll(long long athleteId, bool confirmed);

    // "delete from units where REF_ID = ?" with the ID bound; committed
    // unless commit is false (the caller commits it with more changes).
    static void deleteUnitsOf(TDataModule1 &data, long long athleteId, bool commit = true);

private:
    // BEM as stored now; none when the measurement is gone.
    std::optional<QString> storedNote(long long id);

    TDataModule1 &m_data;
    MeasurementEditsLists &m_lists;
};
