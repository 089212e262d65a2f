// A second process for the storage tests: holds a database open, or changes
// a note and then waits to be killed.
//
//   storage_test_helper hold LOCATION
//   storage_test_helper note LOCATION UNIT_ID TEXT

#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseError.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    DatabaseConnectionSettings settings;
    settings.location = args.at(2);
    settings.user = QStringLiteral("sysdba");
    settings.password = QStringLiteral("pinecrest");
    TDataModule1 data;
    data.setConnection(settings);
    try {
        data.UpgradeSchema();
        data.OpenQueries();
        if (args.at(1) == QLatin1String("note") && args.size() == 5) {
            data.Query2.Locate(QStringLiteral("ID"), args.at(3).toInt());
            data.Query2.Edit();
            data.Query2.SetField(QStringLiteral("BEM"), args.at(4));
            data.Query2.Post();
        }
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    // Wait until the test closes our input (hold) or kills us (note).
    char buffer[16];
    while (std::fgets(buffer, sizeof buffer, stdin))
        ;
    return 0;
}
