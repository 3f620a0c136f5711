/*
 * Exercises a list that keeps row objects for the part in view and reuses them as it scrolls. The
 * list asks the data source for a count, a size and a cell; the source asks the list for a cell
 * built from its template and stamps it with the data index. Tests scroll or reload, then read the
 * stamps on the active children of the content to learn which rows are shown.
 */
#include "engine/ui/RecyclingListView.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class Row : public ListCellView {
    LUMORA_OBJECT(Row, ListCellView)
public:
    // Data index last put into this row; -1 until the source fills it.
    int shown = -1;
};
LUMORA_DEFINE_TYPE(Row, "LumoraTest.Row") {}

class Rows : public MonoBehaviour, public IRecyclingListDataSource {
    LUMORA_OBJECT(Rows, MonoBehaviour)
public:
    int count = 20;
    Ref<Row> rowTemplate;
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int) override { return 100; }
    // The cell may have served another index before, so the name and the index are written on
    // every call. The cast holds because the template component is itself a Row.
    ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int) override {
        auto* row = static_cast<Row*>(list.GetCellView(rowTemplate.Get()));
        row->gameObject()->SetName("Cell " + std::to_string(dataIndex));
        row->shown = dataIndex;
        return row;
    }
};
LUMORA_DEFINE_TYPE(Rows, "LumoraTest.Rows") {}

// A 300 px tall list of 100 px rows.
class ListFixture : public ::testing::Test {
protected:
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* view = lumora_test::MakeImage(canvas->transform(), "List", {0, 0}, {400, 300})->rectTransform();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = lumora_test::MakeRect(view, "Content", {0, 0}, {400, 0});
    // The fixture owns the template. Being declared after the world, it is destroyed before it.
    std::unique_ptr<GameObject> templ = GameObject::CreateLoose("Row", true);
    Rows* rows = nullptr;
    RecyclingListView* list = nullptr;

    // The template is set before the source is handed over: the first test expects rows straight
    // after this, without a step or a reload.
    void SetUp() override {
        scroll->content = content;
        scroll->horizontal = false;
        list = view->gameObject()->AddComponent<RecyclingListView>();
        rows = GameObject::Create("Source")->AddComponent<Rows>();
        rows->rowTemplate = templ->AddComponent<Row>();
        list->SetDataSource(rows);
    }

    // A row that went out of use can still carry its old index, so inactive children are left out.
    std::set<int> Visible() const {
        std::set<int> out;
        for (int i = 0; i < content->childCount(); ++i) {
            Transform* c = content->GetChild(i);
            if (c->gameObject()->activeSelf()) out.insert(c->GetComponent<Row>()->shown);
        }
        return out;
    }
};

TEST_F(ListFixture, ShowsOnlyRowsInView) {
    EXPECT_EQ(list->numberOfCells(), 20);
    EXPECT_EQ(content->sizeDelta().y, 2000);
    // Row 3 starts at 300 px, exactly on the view's lower edge, and still counts as shown.
    EXPECT_EQ(Visible(), (std::set<int>{0, 1, 2, 3}));
    auto* third = static_cast<RectTransform*>(list->GetCellViewAtDataIndex(2)->transform());
    EXPECT_EQ(third->anchoredPosition(), (Vector2{0, -200}));
}

TEST_F(ListFixture, ScrollingReusesRowObjects) {
    int made = list->createdCellCount();
    // 1700 is the furthest offset, 2000 px of rows less the 300 px view. There row 16 ends exactly
    // on the upper edge and does not count.
    for (float y = 0; y <= 1700; y += 50) {
        list->SetScrollPosition(y);
        world.Step();
    }
    EXPECT_EQ(Visible(), (std::set<int>{17, 18, 19}));
    EXPECT_LE(list->createdCellCount(), made + 1);
    EXPECT_EQ(list->GetCellViewAtDataIndex(19)->gameObject()->GetName(), "Cell 19");
}

TEST_F(ListFixture, ScrollViewMovementUpdatesTheRows) {
    // Normalized 0 is the bottom end. The move bypasses the list's own setter, so a step passes
    // before the rows are read.
    scroll->SetVerticalNormalizedPosition(0);
    world.Step();
    EXPECT_EQ(Visible(), (std::set<int>{17, 18, 19}));
}

TEST_F(ListFixture, ReloadAsksAgain) {
    list->SetScrollPosition(1700);
    rows->count = 2;
    list->ReloadData();
    // Reloading also returns the list to its top; the old offset of 1700 would lie far beyond two
    // rows.
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(Visible(), (std::set<int>{0, 1}));
    rows->count = 0;
    list->ReloadData();
    EXPECT_TRUE(Visible().empty());
}

}  // namespace
