/*
 * Creates a node, then steps the engine for two frames.
 */
#include "engine/base/Node.h"
#include "tests/support/EngineFixture.h"

using NodeTest = testing_support::EngineFixture;

TEST_F(NodeTest, placeholder) { EXPECT_TRUE(eng::Node::create()); step(2); }
