#pragma once
// The athlete groups (BGruppen through Query4, in table order) and the group
// strings of the athletes.
//
// A name is looked up as the first group in table order with that name.
// Every change is committed at once. Adding, renaming and removing do not
// re-query the athlete list: the caller first refills its group lists and
// then calls AthleteListQuery::Query1Sort (removing leaves Query1 on all
// athletes, so the caller must re-query it).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDataModule1;

class GroupRepository {
public:
    explicit GroupRepository(TDataModule1 &data);

    struct Row {
        int id = 0;
        QString name;
    };
    // Reads the groups again (other stations may have changed them).
    void reload();
    // Every group in table order.
    QList<Row> rows() const;
    // Group names in table order.
    QStringList names() const;
    // ID of the first group with this name.
    std::optional<int> idOfName(const QString &name) const;
    // The group string of the checked names, top to bottom: for each name the
    // token of the first group with it; a name not found adds nothing.
    QString groupStringFor(const QStringList &checkedNames) const;

    // New group; returns its ID.
    int add(const QString &name);
    // Renames the first group named oldName; false when there is none. Throws
    // ConcurrentChangeError when another station changed or deleted the
    // group since the groups were last read.
    bool rename(const QString &oldName, const QString &newName);
    // Removes the first group named name: its token leaves the group string of
    // every athlete (the first occurrence, in all athletes, whatever the list
    // filter), then the group row is deleted. False when there is no such group.
    bool remove(const QString &name);

    // Characters the group name column holds (read from the database).
    int nameMaxLength() const;

private:
    void ensureOpen() const;

    TDataModule1 &m_data;
};
