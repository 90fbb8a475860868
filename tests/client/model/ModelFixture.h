// A document wired to the in-memory services, for tests of the model's rules.
#pragma once

#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"

#include <gtest/gtest.h>

class ModelFixture : public ::testing::Test {
protected:
    CFakeEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};

    // A fresh 19x19 record between two people, as the program starts.
    void SetUp() override { doc.OnNewDocument(); }

    // Index of the first logged call that starts with prefix at or after position from; -1 if none.
    int CallIndex(const std::string& prefix, size_t from = 0) const
    {
        for (size_t i = from; i < engine.calls.size(); ++i)
            if (engine.calls[i].compare(0, prefix.size(), prefix) == 0)
                return static_cast<int>(i);
        return -1;
    }
};
