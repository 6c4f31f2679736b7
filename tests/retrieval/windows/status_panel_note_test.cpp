// The process's note in the status bar: kept through the progress display's resets until another
// note takes the panel or the note is withdrawn.
#include "retrieval/windows/status_panel_note.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace retrieval {
namespace {

TEST(StatusPanelNote, StaysThroughResetsUntilAnotherNoteOrItsWithdrawal) {
  platform::Form form;
  platform::StatusBar bar(form);
  bar.AddPanel(1440);
  platform::StatusPanel& panel = bar.Panels(1);
  StatusPanelNote note(bar, 1);

  // No note: a reset empties whatever stands in the panel.
  panel.setText(QStringLiteral("Opening page"));
  note.Reset();
  EXPECT_EQ(panel.Text(), QString());

  note.Show(QStringLiteral("Passed over A"));
  note.Reset();
  note.Reset();
  EXPECT_EQ(panel.Text(), QStringLiteral("Passed over A"));

  // Another note takes the panel: the reset empties it and the old note does not come back.
  panel.setText(QStringLiteral("Request waits"));
  note.Reset();
  EXPECT_EQ(panel.Text(), QString());
  note.Reset();
  EXPECT_EQ(panel.Text(), QString());

  // Withdrawn while it shows: the panel is emptied; while another shows: that one stays.
  note.Show(QStringLiteral("Passed over B"));
  note.Show(QString());
  EXPECT_EQ(panel.Text(), QString());
  note.Show(QStringLiteral("Passed over C"));
  panel.setText(QStringLiteral("Request waits"));
  note.Show(QString());
  EXPECT_EQ(panel.Text(), QStringLiteral("Request waits"));
  note.Reset();
  EXPECT_EQ(panel.Text(), QString());
}

}  // namespace
}  // namespace retrieval
