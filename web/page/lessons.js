// The lessons built into the page, in teaching order, and the pane that
// shows the one chosen: its title, its whole description and its steps.

// "press gouraud; then phong" as its steps, each without its blanks.
export function stepsOf(steps) {
  return steps.split(';').map((step) => step.trim()).filter((step) => step !== '');
}

export class LessonPane {
  constructor(table, choose) {
    this.pane = document.getElementById('lesson');
    this.list = document.getElementById('lessons');
    table.lessons.forEach((lesson, index) => {
      const option = new Option(lesson.title, String(index));
      option.title = lesson.description;
      this.list.add(option);
    });
    this.list.addEventListener('change', () => {
      // The list keeps the lesson chosen, so the arrow keys go on from it.
      const index = this.list.selectedIndex - 1;
      if (index >= 0) {
        choose(index, table.lessons[index].title);
      }
    });
    document.getElementById('closeLesson').addEventListener('click', () => this.end());
  }

  show(title, setup, index) {
    this.list.selectedIndex = index + 1;
    document.getElementById('lessonTitle').textContent = title;
    document.getElementById('lessonDescription').textContent = setup.description;
    const steps = document.getElementById('lessonSteps');
    steps.replaceChildren(...stepsOf(setup.steps).map((step) => {
      const item = document.createElement('li');
      item.textContent = step;
      return item;
    }));
    this.pane.hidden = false;
  }

  end() {
    this.pane.hidden = true;
    this.list.selectedIndex = 0;
  }
}
