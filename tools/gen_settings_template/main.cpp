// Writes the settings template "Cumulor.ini": one settings record with RecordState negative,
// so that the program's first start applies its first-run defaults.
#include <QCoreApplication>
#include <QString>

#include <cstdio>

#include "app/logic/settings_file.h"
#include "app/logic/settings_record.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: gen_settings_template <output Cumulor.ini>\n");
    return 2;
  }
  const platform::Result<> written =
      app::WriteSettingsRecordFile(args.at(1), app::TemplateSettingsRecord());
  if (!written) {
    std::fprintf(stderr, "gen_settings_template: %s\n", qPrintable(written.error()));
    return 1;
  }
  return 0;
}
